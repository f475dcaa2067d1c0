/* Watches what an X11 window really shows, for the bench: the same probe serves our
 * window and Chromium's, so both are timed by the pixels that reach the X server.
 * Times are CLOCK_MONOTONIC milliseconds, the clock Node's process.hrtime reads.
 *
 *   paint-probe window PID TIMEOUT_MS
 *       the largest viewable toplevel of PID, once it is mapped: "ID WIDTH HEIGHT"
 *   paint-probe colours WIN X Y W H MIN TIMEOUT_MS
 *       re-checked on every damage: the time the region first holds MIN distinct colours
 *   paint-probe snap WIN X Y W H FILE
 *       saves the region's pixels
 *   paint-probe same WIN X Y W H FILE TIMEOUT_MS
 *       re-checked on every damage: the time the region first matches FILE (99 % of pixels)
 *   paint-probe offset WIN RRGGBB
 *       where the page starts: the first column and row, from the left middle and top
 *       middle, whose pixel has the page's background colour ("X Y")
 *   paint-probe damage WIN X Y W H
 *       one line per damage that touches the region, until stdin closes
 *   paint-probe click WIN X Y W H TIMEOUT_MS
 *       clicks where the pointer is, then re-checks the region on every damage: "CLICK CHANGED",
 *       the time of the click and the first time more than 1 % of the region's pixels differ
 *       from what it showed just before the click
 */
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/Xdamage.h>
#include <X11/extensions/XTest.h>
#include <poll.h>
#include <stdint.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <time.h>
#include <unistd.h>

static double now_ms(void) {
  struct timespec t;
  clock_gettime(CLOCK_MONOTONIC, &t);
  return t.tv_sec * 1e3 + t.tv_nsec / 1e6;
}

static int ignore_errors(Display *d, XErrorEvent *e) {
  (void)d;
  (void)e;
  return 0;
}

static unsigned long window_pid(Display *d, Window w) {
  Atom type;
  int format;
  unsigned long count, after;
  unsigned char *data = NULL;
  unsigned long pid = 0;
  Atom pid_atom = XInternAtom(d, "_NET_WM_PID", False);
  if (XGetWindowProperty(d, w, pid_atom, 0, 1, False, XA_CARDINAL, &type, &format, &count, &after, &data) ==
          Success &&
      data && count == 1)
    pid = *(unsigned long *)data;
  if (data) XFree(data);
  return pid;
}

static int find_window(Display *d, unsigned long pid, int timeout_ms) {
  double deadline = now_ms() + timeout_ms;
  while (now_ms() < deadline) {
    Window root_ret, parent, *children = NULL;
    unsigned int n = 0;
    Window best = 0;
    int best_area = 0, best_w = 0, best_h = 0;
    if (XQueryTree(d, DefaultRootWindow(d), &root_ret, &parent, &children, &n)) {
      for (unsigned int i = 0; i < n; i++) {
        XWindowAttributes a;
        if (!XGetWindowAttributes(d, children[i], &a) || a.map_state != IsViewable) continue;
        if (window_pid(d, children[i]) != pid) continue;
        if (a.width * a.height > best_area) {
          best = children[i];
          best_area = a.width * a.height;
          best_w = a.width;
          best_h = a.height;
        }
      }
      if (children) XFree(children);
    }
    if (best && best_w > 400) {
      printf("%lu %d %d\n", best, best_w, best_h);
      return 0;
    }
    usleep(5000);
  }
  fprintf(stderr, "paint-probe: no window of pid %lu\n", pid);
  return 1;
}

static XImage *grab(Display *d, Window w, int x, int y, int wd, int ht) {
  return XGetImage(d, w, x, y, (unsigned)wd, (unsigned)ht, AllPlanes, ZPixmap);
}

static int distinct_colours(XImage *img, int cap) {
  unsigned long seen[256];
  int n = 0;
  for (int y = 0; y < img->height; y += 2)
    for (int x = 0; x < img->width; x += 2) {
      unsigned long p = XGetPixel(img, x, y) & 0xffffff;
      int known = 0;
      for (int i = 0; i < n && !known; i++) known = seen[i] == p;
      if (!known) {
        seen[n++] = p;
        if (n >= cap || n == 256) return n;
      }
    }
  return n;
}

/* Stops counting once the answer is known: a check is as quick as it can be, so the time of
 * the grab that first sees a change is not held back by the check of the one before. */
static int matches(XImage *img, const uint32_t *ref) {
  long differ = 0, allowed = (long)img->width * img->height / 100;
  int direct = img->bits_per_pixel == 32 && img->byte_order == LSBFirst;
  for (int y = 0; y < img->height; y++) {
    const uint32_t *row = (const uint32_t *)(img->data + (long)y * img->bytes_per_line);
    const uint32_t *want = ref + (long)y * img->width;
    for (int x = 0; x < img->width; x++) {
      uint32_t p = direct ? row[x] & 0xffffff : (uint32_t)(XGetPixel(img, x, y) & 0xffffff);
      if (p != want[x] && ++differ > allowed) return 0;
    }
  }
  return 1;
}

typedef int (*Check)(XImage *, const void *);

static int check_colours(XImage *img, const void *min) { return distinct_colours(img, *(const int *)min) >= *(const int *)min; }
static int check_same(XImage *img, const void *ref) { return matches(img, ref); }
static int check_changed(XImage *img, const void *before) { return !matches(img, before); }

/* Re-checks the region whenever the window is damaged, and every 50 ms besides. */
static int wait_until(Display *d, Window w, int x, int y, int wd, int ht, Check check, const void *arg, int timeout_ms) {
  int ev_base, err_base;
  if (!XDamageQueryExtension(d, &ev_base, &err_base)) return 2;
  Damage damage = XDamageCreate(d, w, XDamageReportNonEmpty);
  double deadline = now_ms() + timeout_ms;
  struct pollfd pfd = {ConnectionNumber(d), POLLIN, 0};
  while (now_ms() < deadline) {
    XImage *img = grab(d, w, x, y, wd, ht);
    double t = now_ms();
    if (img) {
      int ok = check(img, arg);
      XDestroyImage(img);
      if (ok) {
        printf("%.3f\n", t);
        return 0;
      }
    }
    XDamageSubtract(d, damage, None, None);
    XFlush(d);
    if (!XPending(d)) poll(&pfd, 1, 50);
    while (XPending(d)) {
      XEvent e;
      XNextEvent(d, &e);
    }
  }
  return 1;
}

static int damage_stream(Display *d, Window w, int x, int y, int wd, int ht) {
  int ev_base, err_base;
  if (!XDamageQueryExtension(d, &ev_base, &err_base)) return 2;
  XDamageCreate(d, w, XDamageReportRawRectangles);
  XFlush(d);
  printf("ready\n");
  fflush(stdout);
  struct pollfd pfds[2] = {{ConnectionNumber(d), POLLIN, 0}, {0, POLLIN, 0}};
  for (;;) {
    while (XPending(d)) {
      XEvent e;
      XNextEvent(d, &e);
      if (e.type != ev_base + XDamageNotify) continue;
      XDamageNotifyEvent *n = (XDamageNotifyEvent *)&e;
      XRectangle a = n->area;
      if (a.x < x + wd && a.x + a.width > x && a.y < y + ht && a.y + a.height > y) {
        printf("%.3f\n", now_ms());
        fflush(stdout);
      }
    }
    poll(pfds, 2, 1000);
    if (pfds[1].revents) {
      char buf[64];
      if (read(0, buf, sizeof buf) <= 0) return 0;
    }
  }
}

/* Timed from inside the X connection: a click sent by a separate program would add that
 * program's start to every figure. */
static int click_and_wait(Display *d, Window w, int x, int y, int wd, int ht, int timeout_ms) {
  int ev_base, err_base, major, minor;
  if (!XTestQueryExtension(d, &ev_base, &err_base, &major, &minor)) return 2;
  XImage *img = grab(d, w, x, y, wd, ht);
  if (!img) return 1;
  uint32_t *before = malloc((size_t)wd * (size_t)ht * sizeof *before);
  if (!before) return 2;
  for (int j = 0; j < ht; j++)
    for (int i = 0; i < wd; i++) before[j * wd + i] = (uint32_t)(XGetPixel(img, i, j) & 0xffffff);
  XDestroyImage(img);
  double clicked = now_ms();
  XTestFakeButtonEvent(d, 1, True, CurrentTime);
  XTestFakeButtonEvent(d, 1, False, CurrentTime);
  XSync(d, False);
  printf("%.3f ", clicked);
  int rc = wait_until(d, w, x, y, wd, ht, check_changed, before, timeout_ms);
  if (rc) printf("\n");
  free(before);
  return rc;
}

static int offset(Display *d, Window w, unsigned long bg) {
  XWindowAttributes a;
  if (!XGetWindowAttributes(d, w, &a)) return 1;
  XImage *img = grab(d, w, 0, 0, a.width, a.height);
  if (!img) return 1;
  int ox = -1, oy = -1;
  for (int x = 0; x < a.width && ox < 0; x++)
    if ((XGetPixel(img, x, a.height / 2) & 0xffffff) == bg) ox = x;
  for (int y = 0; y < a.height && oy < 0; y++)
    if ((XGetPixel(img, a.width / 2, y) & 0xffffff) == bg) oy = y;
  XDestroyImage(img);
  if (ox < 0 || oy < 0) return 1;
  printf("%d %d\n", ox, oy);
  return 0;
}

int main(int argc, char **argv) {
  if (argc < 3) {
    fprintf(stderr, "usage: see the head of paint-probe.c\n");
    return 2;
  }
  Display *d = XOpenDisplay(NULL);
  if (!d) {
    fprintf(stderr, "paint-probe: no display\n");
    return 2;
  }
  XSetErrorHandler(ignore_errors);
  const char *mode = argv[1];
  if (!strcmp(mode, "window")) return find_window(d, strtoul(argv[2], NULL, 10), atoi(argv[3]));
  Window w = (Window)strtoul(argv[2], NULL, 0);
  if (!strcmp(mode, "offset")) return offset(d, w, strtoul(argv[3], NULL, 16));
  if (argc < 7) return 2;
  int x = atoi(argv[3]), y = atoi(argv[4]), wd = atoi(argv[5]), ht = atoi(argv[6]);
  if (!strcmp(mode, "damage")) return damage_stream(d, w, x, y, wd, ht);
  if (!strcmp(mode, "colours") && argc == 9) {
    int min = atoi(argv[7]);
    return wait_until(d, w, x, y, wd, ht, check_colours, &min, atoi(argv[8]));
  }
  if (!strcmp(mode, "click") && argc == 8) return click_and_wait(d, w, x, y, wd, ht, atoi(argv[7]));
  if (!strcmp(mode, "snap") && argc == 8) {
    XImage *img = grab(d, w, x, y, wd, ht);
    if (!img) return 1;
    FILE *f = fopen(argv[7], "wb");
    if (!f) return 1;
    for (int j = 0; j < ht; j++)
      for (int i = 0; i < wd; i++) {
        uint32_t p = (uint32_t)(XGetPixel(img, i, j) & 0xffffff);
        fwrite(&p, sizeof p, 1, f);
      }
    fclose(f);
    XDestroyImage(img);
    return 0;
  }
  if (!strcmp(mode, "same") && argc == 9) {
    size_t n = (size_t)wd * (size_t)ht;
    uint32_t *ref = malloc(n * sizeof *ref);
    FILE *f = fopen(argv[7], "rb");
    if (!ref || !f || fread(ref, sizeof *ref, n, f) != n) return 2;
    fclose(f);
    int rc = wait_until(d, w, x, y, wd, ht, check_same, ref, atoi(argv[8]));
    free(ref);
    return rc;
  }
  fprintf(stderr, "paint-probe: unknown mode %s\n", mode);
  return 2;
}
