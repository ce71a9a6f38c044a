/*
 * Tests progress reporting, which works per thread. A ProgressListening object registers a
 * listener for its scope, and each report reaches every listener still alive on the reporting
 * thread. A report from another thread reaches none of them. ReportProgressEvery passes on only
 * every kProgressInterval-th step. A ProgressPart scales reports made inside its scope onto its
 * share of the whole.
 */
#include <gtest/gtest.h>

#include <thread>
#include <utility>
#include <vector>

#include "platform/core/Progress.h"

namespace lumivex {
namespace {

using Reports = std::vector<std::pair<std::size_t, std::size_t>>;

TEST(Progress, ReachesTheListenersOfItsOwnThreadOnly) {
    ReportProgress(1, 2);  // nobody listens: nothing happens
    Reports outer;
    Reports inner;
    {
        const ProgressListening outerListening(
            [&outer](std::size_t done, std::size_t total) { outer.emplace_back(done, total); });
        {
            const ProgressListening innerListening(
                [&inner](std::size_t done, std::size_t total) { inner.emplace_back(done, total); });
            ReportProgress(3, 10);
            std::thread([] { ReportProgress(4, 10); }).join();
        }
        ReportProgress(5, 10);
    }
    ReportProgress(6, 10);
    // Both nested listeners get {3, 10}, the outer one alone gets {5, 10}, and the reports from
    // the other thread and after both scopes reach nobody.
    EXPECT_EQ(inner, (Reports{{3, 10}}));
    EXPECT_EQ(outer, (Reports{{3, 10}, {5, 10}}));
}

// total is 2*kProgressInterval+1, so done runs from 0 to 2*kProgressInterval and gives exactly
// three reports: at 0, at kProgressInterval and at 2*kProgressInterval.
TEST(Progress, ALoopReportsEveryIntervalFromItsStart) {
    Reports reports;
    const ProgressListening listening(
        [&reports](std::size_t done, std::size_t total) { reports.emplace_back(done, total); });
    const std::size_t total = 2 * kProgressInterval + 1;
    for (std::size_t done = 0; done < total; ++done) {
        ReportProgressEvery(done, total);
    }
    EXPECT_EQ(reports,
              (Reports{{0, total}, {kProgressInterval, total}, {2 * kProgressInterval, total}}));
}

// Part 0 of 2 covers the first half, so 50 of 100 becomes 25 of 100. Part 1 of 2 starts halfway,
// so 0 of 40 becomes 20 of 40, and 40 of 40 stays whole.
TEST(Progress, PartsMakeOneProgressOfTheWhole) {
    Reports reports;
    const ProgressListening listening(
        [&reports](std::size_t done, std::size_t total) { reports.emplace_back(done, total); });
    {
        const ProgressPart first(0, 2);
        ReportProgress(0, 100);
        ReportProgress(50, 100);
    }
    {
        const ProgressPart second(1, 2);
        ReportProgress(0, 40);
        ReportProgress(40, 40);
    }
    ReportProgress(7, 9);  // after the parts, as told
    EXPECT_EQ(reports, (Reports{{0, 100}, {25, 100}, {20, 40}, {40, 40}, {7, 9}}));
}

// The part was made before anyone listened, so the later report arrives unchanged as {1, 2}, not
// scaled into the first half.
TEST(Progress, APartWithNobodyListeningReportsNothing) {
    const ProgressPart part(0, 2);
    ReportProgress(1, 2);
    Reports reports;
    const ProgressListening listening(
        [&reports](std::size_t done, std::size_t total) { reports.emplace_back(done, total); });
    ReportProgress(1, 2);
    EXPECT_EQ(reports, (Reports{{1, 2}}));
}

}  // namespace
}  // namespace lumivex
