// The window on the screen: where it opens, how its tabs use the room it grows by, and faces
// (with the layout around them) that follow the desktop's default font.
#include <QApplication>
#include <QCheckBox>
#include <QDateEdit>
#include <QFontInfo>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QScreen>
#include <QTabWidget>
#include <QTest>

#include "../support/Controls.h"
#include "../support/FormHarness.h"
#include "../support/WindowActions.h"
#include "platform/ComboBox.h"
#include "platform/Edit.h"
#include "platform/LineList.h"
#include "platform/MaskEdit.h"
#include "platform/Memo.h"
#include "platform/StringGrid.h"

using lumivex::testing::Control;

using namespace lumivex;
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

// Every label stands clear of the control it captions (the laid-out captions sit right on top
// of their controls, and a line of text rounds up to whole pixels, so the two may share two
// pixel rows) and every control fits its tab.
void CheckLayoutFits(MainWindow& form) {
    for (const QLabel* label : form.findChildren<QLabel*>()) {
        if (const QWidget* buddy = label->buddy()) {
            QVERIFY2(!label->geometry().adjusted(0, 0, 0, -2).intersects(buddy->geometry()) &&
                         label->sizeHint().height() <= label->height(),
                     qPrintable(label->objectName()));
        }
    }
    for (int tab = 0; tab < form.tabs->count(); ++tab) {
        testing::ClickTab(form.tabs, tab);
        QWidget* sheet = form.tabs->widget(tab);
        QTRY_VERIFY(sheet->isVisible());
        for (const QWidget* control : sheet->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
            QVERIFY2(sheet->rect().contains(control->geometry()),
                     qPrintable(control->objectName()));
        }
    }
}

}  // namespace

class WindowGeometryTest : public QObject {
    Q_OBJECT
  private slots:
    void opensCentredAtTheLaidOutSize();
    void tabsUseTheRoomTheWindowGrowsBy();
    void facesFollowTheDesktopFont();
};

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

    testing::ClickTab(form.tabs, 1);
    QTRY_VERIFY(Control<StringGrid>(form, "SG1")->isVisible());
    QTest::mouseClick(Control<QCheckBox>(form, "CBLogon"), Qt::LeftButton);
    QTRY_VERIFY(Control<QGroupBox>(form, "GroupBox1")->isVisible());
    const QRect grid = Control<StringGrid>(form, "SG1")->geometry();
    const QRect header = Control<QHeaderView>(form, "HeaderControl1")->geometry();
    QWidget* const beside[] = {Control<QFrame>(form, "Panel1"), harness.child<QLabel>("RSTLabelx"),
                               Control<Edit>(form, "RSTEdit"), Control<QLabel>(form, "ModeLabel"),
                               Control<QGroupBox>(form, "GroupBox1")};
    QList<QRect> besideBefore;
    for (QWidget* control : beside) {
        besideBefore << control->geometry();
    }
    QCOMPARE(Control<QFrame>(form, "Panel1")->x(),
             grid.right());  // as laid out: the panel overlaps by a pixel

    const QSize grownBy(200, 150);
    form.resize(form.size() + grownBy);
    QTRY_COMPARE(Control<StringGrid>(form, "SG1")->size(), grid.size() + grownBy);
    QCOMPARE(Control<StringGrid>(form, "SG1")->pos(), grid.topLeft());
    QCOMPARE(Control<QHeaderView>(form, "HeaderControl1")->geometry(),
             header.adjusted(0, 0, grownBy.width(), 0));  // the captions stay above the grid
    for (std::size_t i = 0; i < std::size(beside); ++i) {
        QCOMPARE(beside[i]->geometry(), besideBefore[i].translated(grownBy.width(), 0));
    }
    QCOMPARE(Control<QFrame>(form, "Panel1")->x(),
             Control<StringGrid>(form, "SG1")->geometry().right());  // still beside the grid
    QVERIFY(Control<LogEntryTab>(form, "TabSheet2")
                ->rect()
                .contains(Control<QGroupBox>(form, "GroupBox1")->geometry()));

    testing::ClickTab(form.tabs, 2);
    QTRY_VERIFY(Control<LineListBox>(form, "CabrilloListBox")->isVisible());
    QCOMPARE(Control<LineListBox>(form, "CabrilloListBox")->geometry(),
             Control<QWidget>(form, "TabSheet3")->rect());

    testing::ClickTab(form.tabs, 3);
    QTRY_VERIFY(Control<Memo>(form, "ResultMemo")->isVisible());
    const QRect memo = Control<Memo>(form, "ResultMemo")->geometry();
    const QRect picker = Control<QDateEdit>(form, "DateTimePicker")->geometry();
    form.resize(form.size() - grownBy);
    QTRY_COMPARE(Control<Memo>(form, "ResultMemo")->geometry(), memo.adjusted(0, 0, -200, -150));
    QCOMPARE(Control<QDateEdit>(form, "DateTimePicker")->geometry(),
             picker.translated(-grownBy.width(), 0));

    form.resize(form.size() + grownBy);
    testing::ClickTab(form.tabs, 0);
    QTRY_VERIFY(Control<Edit>(form, "CallsignEdit")->isVisible());
    QCOMPARE(Control<Edit>(form, "CallsignEdit")->geometry(),
             callsign);  // station data keeps its layout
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
        QCOMPARE(Control<Edit>(*harness.form, "CallsignEdit")->geometry(), QRect(5, 23, 197, 26));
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

    // The layout grows with the faces, so that the larger captions fit.
    harness.show();
    CheckLayoutFits(*harness.form);
    QCOMPARE(Control<Edit>(*harness.form, "CallsignEdit")->geometry(), QRect(8, 35, 296, 39));
    QVERIFY(harness.form->minimumWidth() >= 635 * 3 / 2);
    QVERIFY2(Control<StringGrid>(*harness.form, "SG1")->rowHeight(0) >=
                 Control<StringGrid>(*harness.form, "SG1")->fontMetrics().height(),
             "the rows are tall enough for the larger face");
}

int RunWindowGeometryTest(int argc, char** argv) {
    WindowGeometryTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "WindowGeometryTest.moc"
