// The window test classes of this folder, run one after the other by one program.
#pragma once

#include <QObject>
#include <memory>

namespace lumivex::testing {

std::unique_ptr<QObject> MakeGridWindowTest();
std::unique_ptr<QObject> MakeGridKeysTest();
std::unique_ptr<QObject> MakeClockWindowTest();
std::unique_ptr<QObject> MakeLoggingPanelTest();
std::unique_ptr<QObject> MakeEditWindowTest();

}  // namespace lumivex::testing
