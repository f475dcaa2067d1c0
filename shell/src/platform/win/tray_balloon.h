#pragma once

#include <windows.h>

#include <functional>

#include "core/notification_balloon.h"

namespace quantrel::win {

// The window's notification balloon: shown under a tray icon of its own, which goes with it.
// A click on it brings the window forward, restored if minimised, before on_end hears of it.
class TrayBalloon {
 public:
  enum class Ending { clicked, dismissed };

  // The shell's messages about the balloon reach `window` as this message.
  static constexpr UINT kMessage = WM_APP + 0x51;

  TrayBalloon(HWND window, std::function<void(Ending)> on_end);
  ~TrayBalloon();
  TrayBalloon(const TrayBalloon&) = delete;
  TrayBalloon& operator=(const TrayBalloon&) = delete;

  // Shows `text` in place of the balloon that is up, whose end on_end then never hears of.
  // False, with the earlier balloon left as it was, when the shell took none.
  bool show(const BalloonText& text);
  // Takes the balloon down without on_end hearing of it.
  void hide();

 private:
  // What kMessage carries: the balloon's event and its icon id.
  void on_message(WORD event, WORD icon_id);
  static LRESULT CALLBACK subclass(HWND window, UINT message, WPARAM wparam, LPARAM lparam, UINT_PTR id,
                                   DWORD_PTR self);
  void remove_icon(UINT icon_id) const;

  HWND window_;
  std::function<void(Ending)> on_end_;
  BalloonSlot slot_;
  bool subclassed_ = false;
};

}  // namespace quantrel::win
