#pragma once

// A QApplication for the whole test program, created before the first test
// and destroyed after the last (include once per test executable).

#include <QApplication>

#include <gtest/gtest.h>

namespace testsupport {

class QtApplicationEnvironment : public ::testing::Environment {
public:
    void SetUp() override {
        if (QApplication::instance())
            return;
        static int argc = 1;
        static char name[] = "test";
        static char *argv[] = {name, nullptr};
        app_ = new QApplication(argc, argv);
    }
    void TearDown() override {
        delete app_;
        app_ = nullptr;
    }

private:
    QApplication *app_ = nullptr;
};

inline ::testing::Environment *const qtApplicationEnvironment =
    ::testing::AddGlobalTestEnvironment(new QtApplicationEnvironment);

} // namespace testsupport
