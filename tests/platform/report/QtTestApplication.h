#pragma once

// A QApplication for the whole test program (fonts, widgets and printing need one).

#include <QApplication>
#include <QLocale>
#include <gtest/gtest.h>

namespace fixtures {

class QtTestApplication : public ::testing::Environment {
public:
    void SetUp() override {
        static int argc = 1;
        static char name[] = "report-test";
        static char *argv[] = {name, nullptr};
        QLocale::setDefault(QLocale(QLocale::Spanish, QLocale::Spain));
        app_ = new QApplication(argc, argv);
    }
    void TearDown() override {
        delete app_;
        app_ = nullptr;
    }

private:
    QApplication *app_ = nullptr;
};

inline ::testing::Environment *const qtTestApplication =
    ::testing::AddGlobalTestEnvironment(new QtTestApplication);

} // namespace fixtures
