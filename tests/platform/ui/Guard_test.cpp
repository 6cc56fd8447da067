/*
 * Checks ui::guard and the helpers around it. A std::exception thrown by a guarded callable goes
 * to the installed error reporter, ui::abortSilently ends the callable without a report, and
 * nothing reaches the caller. The fixture installs a reporter that records each what() text and
 * puts the previous reporter back afterwards. guardValue and guarded Qt slots are checked against
 * that same record, and a separate test covers nested ui::WaitCursor objects.
 */
#include "platform/ui/Guard.h"
#include "platform/ui/WaitCursor.h"
#include "tests/platform/ui/TestApplication.h"

#include <QGuiApplication>
#include <QObject>
#include <QPushButton>

#include <string>
#include <vector>

namespace {

class GuardTest : public ::testing::Test {
protected:
    void SetUp() override {
        // setErrorReporter returns the reporter it replaces, and TearDown uses that value to
        // restore it.
        previous_ = ui::setErrorReporter([this](const std::exception &e) { reported.push_back(e.what()); });
    }
    void TearDown() override { ui::setErrorReporter(previous_); }
    std::vector<std::string> reported;

private:
    ui::ErrorReporter previous_;
};

TEST_F(GuardTest, ReportsErrorsAndSwallowsTheSilentAbort) {
    bool after = false;
    ui::guard([] { throw std::runtime_error("fallo"); });
    ui::guard([] { ui::abortSilently(); });
    // Runs after one reported failure and one silent abort; after turning true shows that neither
    // of them stops later callables from running.
    ui::guard([&] { after = true; });
    EXPECT_EQ(reported, std::vector<std::string>{"fallo"});
    EXPECT_TRUE(after);
}

TEST_F(GuardTest, AReporterEndingInSilentAbortOrFailingIsContained) {
    ui::setErrorReporter([this](const std::exception &e) {
        reported.push_back(e.what());
        ui::abortSilently();
    });
    EXPECT_NO_THROW(ui::guard([] { throw std::runtime_error("uno"); }));
    // This reporter throws before recording anything, so "dos" never reaches reported and the
    // final list holds only "uno".
    ui::setErrorReporter([](const std::exception &) { throw std::logic_error("el informe falla"); });
    EXPECT_NO_THROW(ui::guard([] { throw std::runtime_error("dos"); }));
    EXPECT_EQ(reported, std::vector<std::string>{"uno"});
}

TEST_F(GuardTest, GuardValueGivesTheFallbackOnFailure) {
    EXPECT_EQ(ui::guardValue([] { return 7; }, -1), 7);
    EXPECT_EQ(ui::guardValue([]() -> int { throw std::runtime_error("x"); }, -1), -1);
    // A silent abort also yields the fallback, -2 here, but it is not reported, so the count below
    // is 1, from "x" alone.
    EXPECT_EQ(ui::guardValue([]() -> int { ui::abortSilently(); }, -2), -2);
    EXPECT_EQ(reported.size(), 1u);
}

TEST_F(GuardTest, GuardedSlotsTakeOrIgnoreTheSignalsArguments) {
    QPushButton button;
    // The button is checkable, so click() flips it to checked and clicked carries true to the
    // first slot.
    button.setCheckable(true);
    bool checkedSeen = false;
    int plainCalls = 0;
    QObject::connect(&button, &QPushButton::clicked, &button,
                     ui::guarded([&](bool checked) { checkedSeen = checked; }));
    QObject::connect(&button, &QPushButton::clicked, &button, ui::guarded([&] {
        ++plainCalls;
        throw std::runtime_error("en el manejador");
    }));
    button.click();
    EXPECT_TRUE(checkedSeen);
    EXPECT_EQ(plainCalls, 1);
    EXPECT_EQ(reported, std::vector<std::string>{"en el manejador"});
}

TEST(WaitCursor, NestedGuardsKeepTheCursorUntilTheOutermostEnds) {
    ASSERT_EQ(QGuiApplication::overrideCursor(), nullptr);
    {
        ui::WaitCursor outer;
        ASSERT_NE(QGuiApplication::overrideCursor(), nullptr);
        EXPECT_EQ(QGuiApplication::overrideCursor()->shape(), Qt::WaitCursor);
        { ui::WaitCursor inner; }
        ASSERT_NE(QGuiApplication::overrideCursor(), nullptr);
        EXPECT_EQ(QGuiApplication::overrideCursor()->shape(), Qt::WaitCursor);
    }
    EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);
}

} // namespace
