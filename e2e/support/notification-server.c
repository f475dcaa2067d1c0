/* A desktop notification server for tests, on the session bus of DBUS_SESSION_BUS_ADDRESS.
 * It answers org.freedesktop.Notifications as a desktop would, writes one line to stdout per
 * notification ("notify<TAB>id<TAB>summary<TAB>body", tabs and line ends in the texts made
 * blanks), and clicks one when told "click ID" on stdin, as a user clicking it would. */
#include <gio/gio.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>

static const char *const kInterface =
    "<node>"
    " <interface name='org.freedesktop.Notifications'>"
    "  <method name='GetCapabilities'><arg type='as' direction='out'/></method>"
    "  <method name='Notify'>"
    "   <arg type='s' direction='in'/><arg type='u' direction='in'/><arg type='s' direction='in'/>"
    "   <arg type='s' direction='in'/><arg type='s' direction='in'/><arg type='as' direction='in'/>"
    "   <arg type='a{sv}' direction='in'/><arg type='i' direction='in'/><arg type='u' direction='out'/>"
    "  </method>"
    "  <method name='CloseNotification'><arg type='u' direction='in'/></method>"
    "  <method name='GetServerInformation'>"
    "   <arg type='s' direction='out'/><arg type='s' direction='out'/>"
    "   <arg type='s' direction='out'/><arg type='s' direction='out'/>"
    "  </method>"
    "  <signal name='NotificationClosed'><arg type='u'/><arg type='u'/></signal>"
    "  <signal name='ActionInvoked'><arg type='u'/><arg type='s'/></signal>"
    " </interface>"
    "</node>";

// Used both to register the object and as the path of every ActionInvoked signal; kName also
// serves as that signal's interface name.
static const char *const kPath = "/org/freedesktop/Notifications";
static const char *const kName = "org.freedesktop.Notifications";

// Set once in main before the loop runs, then read by on_input to emit signals.
static GDBusConnection *bus;
// Never reset, so the first new notification gets 1 and ids only grow.
static guint32 last_id;

// Each of tab, LF and CR becomes a space, so a notification stays one line with exactly four
// tab-separated fields; "a\tb\nc" prints as "a b c".
static void print_text(const char *text) {
  for (const char *c = text; *c; ++c) putchar(*c == '\t' || *c == '\n' || *c == '\r' ? ' ' : *c);
}

static void on_call(GDBusConnection *connection, const gchar *sender, const gchar *path, const gchar *interface,
                    const gchar *method, GVariant *parameters, GDBusMethodInvocation *invocation, gpointer data) {
  (void)connection, (void)sender, (void)path, (void)interface, (void)data;
  // Every call gets a reply, because an unanswered invocation would leave the caller waiting.
  if (strcmp(method, "GetCapabilities") == 0) {
    // The NULL ends the array, which the ^as conversion needs.
    const gchar *capabilities[] = {"actions", "body", NULL};
    g_dbus_method_invocation_return_value(invocation, g_variant_new("(^as)", capabilities));
  } else if (strcmp(method, "Notify") == 0) {
    guint32 replaces;
    const gchar *summary, *body;
    // The &s strings borrow from parameters and stay valid only while this handler runs; the NULLs
    // skip app name, icon, actions, hints and timeout.
    g_variant_get(parameters, "(&su&s&s&s@as@a{sv}i)", NULL, &replaces, NULL, &summary, &body, NULL, NULL, NULL);
    // A nonzero replaced id is reused without advancing the counter: with last_id 2, replaces 0
    // gives 3, then replaces 7 gives 7 and the counter stays 3.
    const guint32 id = replaces != 0 ? replaces : ++last_id;
    printf("notify\t%u\t", id);
    print_text(summary);
    putchar('\t');
    print_text(body);
    putchar('\n');
    // Flushed before replying, so a test reading the pipe already has the line when the client
    // gets its id.
    fflush(stdout);
    g_dbus_method_invocation_return_value(invocation, g_variant_new("(u)", id));
  } else if (strcmp(method, "GetServerInformation") == 0) {
    g_dbus_method_invocation_return_value(invocation, g_variant_new("(ssss)", "test", "quantrel", "1", "1.2"));
  } else {
    // CloseNotification lands here. It is acknowledged with an empty reply and nothing is printed
    // or emitted.
    g_dbus_method_invocation_return_value(invocation, NULL);
  }
}

static gboolean on_input(GIOChannel *input, GIOCondition condition, gpointer loop) {
  gchar *line = NULL;
  // Both G_IO_STATUS_EOF and G_IO_HUP/ERR without data skip this branch and end the loop.
  if ((condition & G_IO_IN) && g_io_channel_read_line(input, &line, NULL, NULL, NULL) == G_IO_STATUS_NORMAL) {
    guint id;
    // Any other line is read and dropped. The id is not checked against the ids issued.
    if (sscanf(line, "click %u", &id) == 1) {
      // A NULL destination broadcasts the signal; "default" is the action key a click on the
      // notification body sends.
      g_dbus_connection_emit_signal(bus, NULL, kPath, kName, "ActionInvoked", g_variant_new("(us)", id, "default"),
                                    NULL);
      // Flushed synchronously, so "clicked" is printed only once the signal has left for the bus.
      g_dbus_connection_flush_sync(bus, NULL, NULL);
      printf("clicked\t%u\n", id);
      fflush(stdout);
    }
    g_free(line);
    return G_SOURCE_CONTINUE;
  }
  g_main_loop_quit(loop);  // stdin closed: the test is over
  return G_SOURCE_REMOVE;
}

// Runs once the name is owned; tests should wait for "ready" before sending notifications.
static void on_name(GDBusConnection *connection, const gchar *name, gpointer data) {
  (void)connection, (void)name, (void)data;
  puts("ready");
  fflush(stdout);
}

// Called when the name is lost or cannot be owned, e.g. when another server already holds it,
// since no flag here asks to replace it.
static void on_name_lost(GDBusConnection *connection, const gchar *name, gpointer data) {
  (void)connection, (void)data;
  fprintf(stderr, "notification-server: could not own %s\n", name);
  exit(1);
}

int main(void) {
  GError *error = NULL;
  // The session bus comes from DBUS_SESSION_BUS_ADDRESS.
  bus = g_bus_get_sync(G_BUS_TYPE_SESSION, NULL, &error);
  if (bus == NULL) {
    fprintf(stderr, "notification-server: %s\n", error->message);
    return 1;
  }
  GDBusNodeInfo *node = g_dbus_node_info_new_for_xml(kInterface, NULL);
  static const GDBusInterfaceVTable vtable = {on_call, NULL, NULL, {0}};
  // The object is registered before the name is requested, so a call arriving right after
  // ownership finds a handler.
  g_dbus_connection_register_object(bus, kPath, node->interfaces[0], &vtable, NULL, NULL, NULL);
  g_bus_own_name_on_connection(bus, kName, G_BUS_NAME_OWNER_FLAGS_NONE, on_name, on_name_lost, NULL, NULL);

  GMainLoop *loop = g_main_loop_new(NULL, FALSE);
  GIOChannel *input = g_io_channel_unix_new(0);
  // HUP and ERR are watched so that closing stdin wakes on_input, which then stops the loop.
  g_io_add_watch(input, G_IO_IN | G_IO_HUP | G_IO_ERR, on_input, loop);
  g_main_loop_run(loop);
  return 0;
}
