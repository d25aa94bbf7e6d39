// The one application object of a GoogleTest program that drives windows.
#pragma once

#include <QApplication>

#include <gtest/gtest.h>

#include <memory>

namespace mivo::testing {

// Made before the first test and destroyed after the last, before the program's exit: Qt's devices
// and font caches go with it, not after their own statics are gone. Registered once per program with
// ::testing::AddGlobalTestEnvironment(new OffscreenApplication).
class OffscreenApplication : public ::testing::Environment {
public:
    void SetUp() override { application_ = std::make_unique<QApplication>(argc_, argv_); }
    void TearDown() override { application_.reset(); }

private:
    int argc_ = 1;
    char name_[11] = "mivo-tests";
    char* argv_[2] = {name_, nullptr};
    std::unique_ptr<QApplication> application_;
};

}  // namespace mivo::testing
