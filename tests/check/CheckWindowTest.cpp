// The log check in the real window: dupes told as a call is left in the grid or typed into the
// logging window, and "Check Log..." listing problems that lead to their cells.
#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QLabel>
#include <QListView>
#include <QTabWidget>
#include <QTest>

#include "../support/FormHarness.h"
#include "../support/WindowActions.h"
#include "app/MainWindow.h"
#include "app/core/LogSession.h"
#include "check/CheckLogDialog.h"
#include "check/core/LogCheck.h"
#include "platform/Edit.h"
#include "platform/StringGrid.h"

using namespace lumivex;
using lumivex::testing::FormHarness;

namespace {

constexpr int kCall = 6;

QVariant CellData(const MainWindow& form, int column, int row, int role) {
    return form.qsoGrid->model()->index(row, column).data(role);
}

}  // namespace

class CheckWindowTest : public QObject {
    Q_OBJECT
  private slots:
    void dupeIsToldWhenTheCallIsLeft();
    void dupeIsMarkedWhileTypedIntoTheLoggingWindow();
    void checkLogListsProblemsThatLeadToTheirCells();
};

void CheckWindowTest::dupeIsToldWhenTheCallIsLeft() {
    FormHarness harness;
    harness.show();
    MainWindow& form = *harness.form;
    testing::ClickTab(form.tabs, 1);
    form.session.log().setRowCount(2);
    form.session.log().setCell(1, 0, "3510");
    form.session.log().setCell(kCall, 0, "OH2ABC");
    form.session.log().setCell(1, 1, "3790");  // the same band

    testing::ClickCell(form.qsoGrid, kCall, 1);
    testing::TypeAtFocus(QStringLiteral("oh2abc"));
    testing::KeyAtFocus(Qt::Key_Tab);
    const QString told = QStringLiteral("OH2ABC: dupe on 80 m, QSO 1");
    QCOMPARE(form.dupeStatus->text(), told);
    QCOMPARE(CellData(form, kCall, 1, Qt::AccessibleDescriptionRole).toString(), told);
    QVERIFY(CellData(form, kCall, 1, Qt::BackgroundRole).isValid());
    QVERIFY(!CellData(form, kCall, 0, Qt::BackgroundRole).isValid());  // the first is no dupe
    QCOMPARE(form.session.log().cell(kCall, 1), "OH2ABC");             // kept all the same

    // Another band is another QSO: the mark goes as the frequency changes.
    form.session.log().setCell(1, 1, "7010");
    QVERIFY(!CellData(form, kCall, 1, Qt::BackgroundRole).isValid());
    testing::ClickCell(form.qsoGrid, kCall, 1);
    testing::KeyAtFocus(Qt::Key_Tab);
    QCOMPARE(form.dupeStatus->text(), QString());
    QVERIFY(harness.errors.empty());
}

void CheckWindowTest::dupeIsMarkedWhileTypedIntoTheLoggingWindow() {
    FormHarness harness;
    harness.show();
    MainWindow& form = *harness.form;
    testing::ClickTab(form.tabs, 1);
    form.session.log().setCell(1, 0, "3510");
    form.session.log().setCell(4, 0, "001");
    form.session.log().setCell(kCall, 0, "OH2ABC");
    QTest::mouseClick(form.loggingWindowBox, Qt::LeftButton);
    form.callEdit->setFocus();

    testing::TypeAtFocus(QStringLiteral("OH2AB"));
    QCOMPARE(form.callEdit->accessibleDescription(), QString());
    testing::TypeAtFocus(QStringLiteral("C"));
    const QString told = QStringLiteral("OH2ABC: dupe on 80 m, QSO 1");
    QCOMPARE(form.callEdit->accessibleDescription(), told);  // before Enter
    QCOMPARE(form.dupeStatus->text(), told);

    testing::KeyAtFocus(Qt::Key_Space);  // on to the exchange
    testing::TypeAtFocus(QStringLiteral("12KE"));
    testing::KeyAtFocus(Qt::Key_Return);
    QCOMPARE(form.session.log().cell(kCall, 1), "OH2ABC");  // appended: the operator decides
    QCOMPARE(form.dupeStatus->text(), told);
    QVERIFY(CellData(form, kCall, 1, Qt::BackgroundRole).isValid());
    QCOMPARE(form.callEdit->accessibleDescription(), QString());  // emptied for the next call
    QVERIFY(harness.errors.empty());
}

void CheckWindowTest::checkLogListsProblemsThatLeadToTheirCells() {
    const std::string log = LUMIVEX_LOGS "/problems.log";
    FormHarness harness;
    harness.show();
    MainWindow& form = *harness.form;
    form.askOpenFileName = [&] { return log; };
    form.openAction->trigger();
    testing::KeyAtFocus(Qt::Key_F7);
    QTRY_VERIFY(form.checkLogDialog && form.checkLogDialog->isVisible());

    // The same problems as the command line finds, in the same order.
    LogSession opened;
    opened.open(log);
    const std::vector<Problem> problems = opened.check();
    QListView* list = form.checkLogDialog->list();
    QCOMPARE(list->model()->rowCount(), static_cast<int>(problems.size()));
    // After the callsign, the address and the e-mail of the header.
    QCOMPARE(list->model()->index(3, 0).data().toString(),
             QStringLiteral("Error:  Time:  QSO 2: time 2460 is not a time of day (0000 to 2359)"));

    const QModelIndex timeProblem = list->model()->index(3, 0);
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualRect(timeProblem).center());
    QCOMPARE(form.tabs->currentIndex(), 1);
    QCOMPARE(form.qsoGrid->cells().column(), 2);
    QCOMPARE(form.qsoGrid->cells().row(), 1);

    list->setCurrentIndex(list->model()->index(0, 0));  // "Callsign is empty"
    QTest::keyClick(list, Qt::Key_Return);
    QCOMPARE(form.tabs->currentIndex(), 0);
    QCOMPARE(QApplication::focusWidget(), static_cast<QWidget*>(form.callsignEdit));

    list->setCurrentIndex(list->model()->index(1, 0));  // the second address line's length
    QTest::keyClick(list, Qt::Key_Return);
    QCOMPARE(QApplication::focusWidget(), static_cast<QWidget*>(form.addressEdit2));
    QVERIFY(harness.errors.empty());
}

QTEST_MAIN(CheckWindowTest)
#include "CheckWindowTest.moc"
