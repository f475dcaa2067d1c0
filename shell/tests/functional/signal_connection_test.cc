// The GTK backend's signal connections, on plain GIO objects: no display needed.
#include "platform/gtk/signal_connection.h"

#include <gio/gio.h>
#include <gtest/gtest.h>

#include <utility>

#include "platform/gtk/gobject_ptr.h"

namespace quantrel::gtk {
namespace {

void count_activation(GSimpleAction*, GVariant*, gpointer calls) { ++*static_cast<int*>(calls); }

class SignalConnectionTest : public ::testing::Test {
 protected:
  // A GLib warning or critical (a handler id the instance no longer knows) fails the test.
  SignalConnectionTest() {
    g_log_set_always_fatal(static_cast<GLogLevelFlags>(G_LOG_LEVEL_CRITICAL | G_LOG_LEVEL_WARNING));
  }

  static GObjectPtr<GSimpleAction> new_action() { return adopt(g_simple_action_new("act", nullptr)); }
  SignalConnection connect(GSimpleAction* action) {
    return SignalConnection{action, "activate", G_CALLBACK(count_activation), &calls_};
  }
  static void activate(GSimpleAction* action) { g_action_activate(G_ACTION(action), nullptr); }

  int calls_ = 0;
};

TEST_F(SignalConnectionTest, HandlerRunsWhileKeptAndNotAfter) {
  const auto action = new_action();
  {
    const auto connection = connect(action.get());
    activate(action.get());
    EXPECT_TRUE(connection.connected());
  }
  activate(action.get());
  EXPECT_EQ(calls_, 1);
}

TEST_F(SignalConnectionTest, InstanceGoingFirstLeavesNothingToDisconnect) {
  auto action = new_action();
  const auto connection = connect(action.get());
  action.reset();
  EXPECT_FALSE(connection.connected());
}

TEST_F(SignalConnectionTest, DisposedInstanceStillReferencedCountsAsGone) {
  // What a destroyed widget is while something still holds a reference to it.
  const auto action = new_action();
  const auto connection = connect(action.get());
  g_object_run_dispose(G_OBJECT(action.get()));
  EXPECT_FALSE(connection.connected());
}

TEST_F(SignalConnectionTest, MovedConnectionBelongsToItsNewOwner) {
  const auto action = new_action();
  const auto other = new_action();
  auto first = connect(action.get());
  auto second = connect(other.get());
  second = std::move(first);  // drops the handler on `other`, takes the one on `action`
  activate(other.get());
  activate(action.get());
  EXPECT_EQ(calls_, 1);
  { const SignalConnection last{std::move(second)}; }
  activate(action.get());
  EXPECT_EQ(calls_, 1);
}

TEST_F(SignalConnectionTest, SetKeepsLiveConnectionsAsGoneOnesAreDropped) {
  const auto kept = new_action();
  {
    SignalConnections connections;
    connections.connect(kept.get(), "activate", G_CALLBACK(count_activation), &calls_);
    for (int i = 0; i < 3; ++i) {
      auto passing = new_action();  // a dialog or a notification that comes and goes
      connections.connect(passing.get(), "activate", G_CALLBACK(count_activation), &calls_);
    }
    activate(kept.get());
    EXPECT_EQ(calls_, 1);
  }
  activate(kept.get());
  EXPECT_EQ(calls_, 1);
}

}  // namespace
}  // namespace quantrel::gtk
