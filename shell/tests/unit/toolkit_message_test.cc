/*
 * Checks toolkit_log_line, which turns a toolkit log message with its domain and level into one
 * short line, or into nothing. The domain and level lead the line, and an empty domain reads as a
 * generic toolkit message. Inner newlines become spaces and a trailing newline is dropped. Two
 * notification failures from different domains both collapse into one fixed sentence, and blank or
 * whitespace-only messages produce no line.
 */
#include "core/toolkit_message.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

namespace quantrel {
namespace {

struct MessageCase {
  const char* domain;
  ToolkitLevel level;
  const char* message;
  // nullopt where no line should be written at all.
  std::optional<std::string> line;
};

class ToolkitLogLine : public ::testing::TestWithParam<MessageCase> {};

TEST_P(ToolkitLogLine, OneShortLineOrNone) {
  EXPECT_EQ(toolkit_log_line(GetParam().domain, GetParam().level, GetParam().message), GetParam().line);
}

// The same sentence is expected for both notification failures, whatever their domain or wording.
constexpr const char* kRefused =
    "desktop notification not shown: the desktop's notification service is missing or refused it";

INSTANTIATE_TEST_SUITE_P(
    Messages, ToolkitLogLine,
    ::testing::Values(
        MessageCase{"Gtk", ToolkitLevel::warning, "Theme parsing error: gtk.css:1:2: unknown",
                    "Gtk warning: Theme parsing error: gtk.css:1:2: unknown"},
        MessageCase{"GLib-GIO", ToolkitLevel::critical, "g_object_unref: assertion failed\n",
                    "GLib-GIO critical: g_object_unref: assertion failed"},
        MessageCase{"", ToolkitLevel::message, "first\nsecond", "toolkit message: first second"},
        MessageCase{"", ToolkitLevel::warning,
                    "Failed to get capabilities from notification server: GDBus.Error:org.freedesktop.DBus.Error."
                    "ServiceUnknown: The name org.freedesktop.Notifications was not provided by any .service files",
                    kRefused},
        MessageCase{"WebKit", ToolkitLevel::warning, "Failed to show Notification: Access denied", kRefused},
        MessageCase{"Gtk", ToolkitLevel::warning, "", std::nullopt},
        MessageCase{"Gtk", ToolkitLevel::warning, " \n\t", std::nullopt}));

}  // namespace
}  // namespace quantrel
