// The window on the screen: where it opens, how its tabs use the room it grows by, and faces
// (with the layout around them) that follow the desktop's default font.
#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QDateEdit>
#include <QFontInfo>
#include <QFrame>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QScreen>
#include <QScrollBar>
#include <QTabWidget>
#include <QTest>

#include "../support/Controls.h"
#include "../support/FormHarness.h"
#include "../support/LayoutChecks.h"
#include "../support/WindowActions.h"
#include "platform/ComboBox.h"
#include "platform/Edit.h"
#include "platform/LineList.h"
#include "platform/MaskEdit.h"
#include "platform/Memo.h"
#include "platform/StringGrid.h"

using lumivex::testing::Control;

using namespace lumivex;
using lumivex::testing::CheckLayoutFits;
using lumivex::testing::FormHarness;

namespace {

// The desktop's default font at `points`, for as long as the object lives.
class DesktopFont {
  public:
    explicit DesktopFont(double points) : saved_(QApplication::font()) {
        QFont font = saved_;
        font.setPointSizeF(points);
        QApplication::setFont(font);
    }
    ~DesktopFont() { QApplication::setFont(saved_); }
    DesktopFont(const DesktopFont&) = delete;
    DesktopFont& operator=(const DesktopFont&) = delete;

  private:
    QFont saved_;
};

// The faces of the window's controls that have faces of their own, with the form's own.
QList<QFont> FacesOf(const MainWindow& form) {
    return {form.font(),
            Control<Edit>(form, "CallsignEdit")->font(),
            Control<ComboBox>(form, "ContestComboBox")->font(),
            Control<DateMaskEdit>(form, "DateEdit")->font(),
            Control<StringGrid>(form, "SG1")->font(),
            Control<LineListBox>(form, "CabrilloListBox")->font(),
            Control<Memo>(form, "ResultMemo")->font()};
}

}  // namespace

class WindowGeometryTest : public QObject {
    Q_OBJECT
  private slots:
    void opensCentredAtTheLaidOutSize();
    void tabsUseTheRoomTheWindowGrowsBy();
    void facesFollowTheDesktopFont();
    void captionsStayOverTheirColumnsWithTheDateColumn();
};

// With the "Date" column the grid is wider than its view and scrolls a column at a time: each
// caption in view starts where its column starts, give or take the few pixels by which the
// captions are wider than the columns.
void WindowGeometryTest::captionsStayOverTheirColumnsWithTheDateColumn() {
    FormHarness harness;
    harness.show();
    MainWindow& form = *harness.form;
    testing::ClickTab(Control<QTabWidget>(form, "PageControl1"), 1);
    auto* grid = Control<StringGrid>(form, "SG1");
    auto* header = Control<QHeaderView>(form, "HeaderControl1");
    QTRY_VERIFY(grid->isVisible());
    Control<QAction>(form, "QsoDates1")->trigger();
    QTRY_COMPARE(grid->model()->columnCount(), 11);
    QVERIFY(grid->horizontalScrollBar()->maximum() > 0);  // the case in point: it scrolls
    for (const int column : {10, 6, 0, 10}) {
        grid->cells().setCursor(column, 0);
        QApplication::processEvents();
        for (int shown = grid->columnAt(0); shown >= 0 && shown < 11; ++shown) {
            const int columnX =
                grid->viewport()->mapTo(&form, QPoint(grid->columnViewportPosition(shown), 0)).x();
            const int captionX =
                header->viewport()
                    ->mapTo(&form, QPoint(header->sectionViewportPosition(shown), 0))
                    .x();
            if (columnX >
                grid->viewport()->mapTo(&form, QPoint(grid->viewport()->width(), 0)).x()) {
                break;
            }
            QVERIFY2(std::abs(columnX - captionX) < grid->columnWidth(shown) / 2,
                     qPrintable(QStringLiteral("column %1 at %2, its caption at %3 (cursor in %4)")
                                    .arg(shown)
                                    .arg(columnX)
                                    .arg(captionX)
                                    .arg(column)));
        }
    }
}

void WindowGeometryTest::opensCentredAtTheLaidOutSize() {
    FormHarness harness;
    harness.show();
    MainWindow& form = *harness.form;
    const QRect screenArea = form.screen()->availableGeometry();
    const QRect frame = form.frameGeometry();
    QVERIFY2(screenArea.contains(frame.topLeft()), "the title bar is on the screen");
    const QPoint offCentre = frame.center() - screenArea.center();
    QVERIFY2(
        std::abs(offCentre.x()) <= 20 && std::abs(offCentre.y()) <= 40,
        qPrintable(QStringLiteral("off centre by %1, %2").arg(offCentre.x()).arg(offCentre.y())));

    QCOMPARE(form.minimumSize(), form.size());
    QVERIFY(form.width() >= 635);
    form.resize(300, 200);  // the laid-out size is the smallest
    QCOMPARE(form.size(), form.minimumSize());
}

void WindowGeometryTest::tabsUseTheRoomTheWindowGrowsBy() {
    FormHarness harness;
    harness.show();
    MainWindow& form = *harness.form;
    const QRect callsign = Control<Edit>(form, "CallsignEdit")->geometry();
    const QRect soapbox = Control<Memo>(form, "SoapboxMemo")->geometry();

    testing::ClickTab(Control<QTabWidget>(form, "PageControl1"), 1);
    auto* grid = Control<StringGrid>(form, "SG1");
    auto* header = Control<QHeaderView>(form, "HeaderControl1");
    auto* switches = Control<QFrame>(form, "Panel1");
    QTRY_VERIFY(grid->isVisible());
    QTest::mouseClick(Control<QCheckBox>(form, "CBLogon"), Qt::LeftButton);
    QTRY_VERIFY(Control<QGroupBox>(form, "GroupBox1")->isVisible());
    const QSize gridBefore = grid->size();
    const int besideBefore = form.width() - switches->mapTo(&form, QPoint()).x();

    const QSize grownBy(200, 150);
    form.resize(form.size() + grownBy);
    QTRY_COMPARE(grid->size(), gridBefore + grownBy);
    // The captions stay right above their columns, the switches right beside the grid and as
    // far from the window's right edge as before.
    QCOMPARE(header->geometry().bottom() + 1, grid->geometry().top());
    QCOMPARE(header->geometry().left(), grid->geometry().left());
    QCOMPARE(header->width(), grid->width());
    QVERIFY(switches->mapTo(&form, QPoint()).x() >
            grid->mapTo(&form, QPoint(grid->width(), 0)).x());
    QCOMPARE(form.width() - switches->mapTo(&form, QPoint()).x(), besideBefore);
    CheckLayoutFits(form);

    testing::ClickTab(Control<QTabWidget>(form, "PageControl1"), 2);
    QTRY_VERIFY(Control<LineListBox>(form, "CabrilloListBox")->isVisible());
    QCOMPARE(Control<LineListBox>(form, "CabrilloListBox")->geometry(),
             Control<QWidget>(form, "TabSheet3")->rect());

    testing::ClickTab(Control<QTabWidget>(form, "PageControl1"), 3);
    QTRY_VERIFY(Control<Memo>(form, "ResultMemo")->isVisible());
    const QRect memo = Control<Memo>(form, "ResultMemo")->geometry();
    const QRect picker = Control<QDateEdit>(form, "DateTimePicker")->geometry();
    form.resize(form.size() - grownBy);
    QTRY_COMPARE(Control<Memo>(form, "ResultMemo")->geometry(), memo.adjusted(0, 0, -200, -150));
    QCOMPARE(Control<QDateEdit>(form, "DateTimePicker")->geometry(),
             picker.translated(-grownBy.width(), 0));

    // The station data keeps its places; the soapbox keeps the width its lines wrap at.
    form.resize(form.size() + grownBy);
    testing::ClickTab(Control<QTabWidget>(form, "PageControl1"), 0);
    QTRY_VERIFY(Control<Edit>(form, "CallsignEdit")->isVisible());
    QCOMPARE(Control<Edit>(form, "CallsignEdit")->geometry(), callsign);
    QCOMPARE(Control<Memo>(form, "SoapboxMemo")->geometry(), soapbox);
}

void WindowGeometryTest::facesFollowTheDesktopFont() {
    QList<QFont> atNine;
    int logicalDpi = 0;
    {
        const DesktopFont desktop(9);
        FormHarness harness;
        harness.show();
        CheckLayoutFits(*harness.form);
        atNine = FacesOf(*harness.form);
        logicalDpi = harness.form->logicalDpiY();
        QStringList monospace = Control<Memo>(*harness.form, "ResultMemo")->font().families();
        QCOMPARE(monospace.size(), 2);  // the system's fixed-pitch face stands in for Consolas
        QCOMPARE(monospace.front(), QStringLiteral("Consolas"));
    }
    if (logicalDpi == 96) {
        // A 9-point desktop shows the faces at the pixel sizes of the layout.
        const int laidOut[] = {11, 16, 12, 13, 13, 11, 13};
        for (int i = 0; i < atNine.size(); ++i) {
            QCOMPARE(QFontInfo(atNine[i]).pixelSize(), laidOut[i]);
        }
    }

    const DesktopFont larger(13.5);
    FormHarness harness;
    const QList<QFont> atLarger = FacesOf(*harness.form);
    for (int i = 0; i < atNine.size(); ++i) {
        QCOMPARE(atLarger[i].pointSizeF(), atNine[i].pointSizeF() * 1.5);
        QCOMPARE(atLarger[i].families(), atNine[i].families());
    }
    QVERIFY(Control<Edit>(*harness.form, "CallsignEdit")->font().bold());

    // The layout grows with the faces, so that the larger captions fit at the smallest size.
    harness.show();
    QVERIFY(harness.form->minimumWidth() >= 635 * 3 / 2);
    CheckLayoutFits(*harness.form);
    QVERIFY2(Control<StringGrid>(*harness.form, "SG1")->rowHeight(0) >=
                 Control<StringGrid>(*harness.form, "SG1")->fontMetrics().height(),
             "the rows are tall enough for the larger face");
}

int RunWindowGeometryTest(int argc, char** argv) {
    WindowGeometryTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "WindowGeometryTest.moc"
