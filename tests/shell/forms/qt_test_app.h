// The one QApplication of the widget tests, started on first use (the tests run on the offscreen
// platform), and a fixture that counts the beeps of the forms layer.
#pragma once

#include <gtest/gtest.h>

#include <QApplication>

#include "shell/forms/numeric_field.h"

namespace orv::shell::forms::testing {

inline QApplication& TestApp() {
    static int argc = 1;
    static char name[] = "forms_tests";
    static char* argv[] = {name, nullptr};
    // Never destroyed: tearing Qt down among the other static objects at exit crashes.
    static QApplication* app = new QApplication(argc, argv);
    return *app;
}

// The application starts in the constructor, before the members of a derived fixture are built.
class WidgetTest : public ::testing::Test {
protected:
    WidgetTest() { TestApp(); }

    void SetUp() override {
        SetBeepHandler([this] { ++beeps; });
    }
    void TearDown() override {
        SetBeepHandler({});
        QApplication::processEvents();
    }

    int beeps = 0;
};

}  // namespace orv::shell::forms::testing
