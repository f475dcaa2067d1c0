/*
 * Hosts the browser view in the main window, built in two asynchronous steps: start loads the
 * loader library and asks it for an environment, the environment's completion asks for a
 * controller, and the controller's completion runs attach, which sizes, configures, focuses and
 * navigates the view. Once start has returned, every failure travels through the stored on_failure
 * callback instead of a return value; a missing runtime or a page that cannot be brought back also
 * raises a message box. configure wires each handler, and serve and recover then run from the
 * runtime's events; close drops the view and controller.
 */
#include "platform/win/web_view_host.h"

#include <shellapi.h>
#include <shlobj.h>
#include <shlwapi.h>

#include <filesystem>
#include <string>

#include "core/asset_answer.h"
#include "core/navigation_policy.h"
#include "core/ui_origin.h"
#include "platform/win/com_handler.h"
#include "platform/win/wide_text.h"

namespace quantrel::win {

namespace {

using namespace webview2;

// Profile folder keyed by the application identifier, under the user's local app data.
Result<std::wstring> profile_folder(std::string_view identifier) {
  // Starts null, so the wrapper below holds nothing to free if the call leaves the pointer
  // untouched.
  PWSTR returned = nullptr;
  // The folder is handed over even when the call fails.
  const HRESULT found = SHGetKnownFolderPath(FOLDERID_LocalAppData, 0, nullptr, &returned);
  // Wrapped before the failure check, so the buffer is freed on the error path as well as the
  // success path.
  const CoTaskPtr<wchar_t> local_app_data{returned};
  if (FAILED(found)) return Error{"cannot locate the local application data folder"};
  // The identifier becomes one path component under the folder, e.g. "app" gives
  // <LocalAppData>\app; the folder is not created here.
  return (std::filesystem::path{local_app_data.get()} / widen(identifier)).wstring();
}

// "/assets/x.js" from "http://quantrel.localhost/assets/x.js?v=1#top".
std::string request_path(std::string_view uri, std::string_view origin) {
  // Drops as many leading characters as the origin has, without comparing them; the filter
  // registered in configure sends only addresses under the origin here. std::min keeps substr from
  // throwing when the uri is shorter, giving an empty path.
  auto path = uri.substr(std::min(origin.size(), uri.size()));
  // find_first_of yields npos when there is no query or fragment, and substr(0, npos) keeps the
  // whole rest; in the example '?' sits at index 12, leaving "/assets/x.js".
  path = path.substr(0, path.find_first_of("?#"));
  return std::string{path};
}

// Hands the address to the shell's "open" verb with no owner window; the returned value is not
// checked, so a launch that fails is silent.
void open_in_browser(const std::string& uri) {
  ShellExecuteW(nullptr, L"open", widen(uri).c_str(), nullptr, nullptr, SW_SHOWNORMAL);
}

// 16 characters hold "0x", eight hex digits and the terminator, so every HRESULT fits.
std::string hex(HRESULT code) {
  char text[16];
  // %08lX pads to eight upper-case digits, e.g. E_FAIL prints as "0x80004005".
  wsprintfA(text, "0x%08lX", static_cast<unsigned long>(code));
  return text;
}

// e.g. "the web view could not be created (0x80004005)".
Error failure(std::string_view what, HRESULT code) { return Error{std::string{what} + " (" + hex(code) + ")"}; }

// Named both in the user's message box and in the returned error text.
constexpr char kRuntimeDownload[] = "https://developer.microsoft.com/microsoft-edge/webview2/";

// Without the runtime there is no window to show anything in, and a GUI program's stderr is
// seldom seen: the user gets a message box, the caller's one stderr line carries the detail.
Error runtime_missing(std::string_view detail) {
  // Only this user-facing text is shown; the detail goes to the returned Error alone.
  const std::wstring text =
      L"Quantrel cannot start because the Microsoft Edge WebView2 Runtime is missing.\n\n"
      L"Get it from " +
      widen(kRuntimeDownload) + L" and start Quantrel again.";
  // No owner window, since none may be showing yet; the call blocks until the user closes the box,
  // and only then is the Error built and returned.
  MessageBoxW(nullptr, text.c_str(), L"Quantrel", MB_OK | MB_ICONERROR | MB_SETFOREGROUND);
  // Carries the caller's detail, which the message box leaves out.
  return Error{"Microsoft Edge WebView2 Runtime not found (" + std::string{detail} + "); get it from " +
               kRuntimeDownload};
}

// Past the restart budget, or when WebView2 itself ended, the window cannot go on.
Error page_stopped(HWND window, std::string_view detail) {
  // Owned by the main window so it is modal to it; the error follows only after the user closes
  // it.
  MessageBoxW(window,
              L"Quantrel's page stopped working and could not be brought back.\n\n"
              L"Start Quantrel again.",
              L"Quantrel", MB_OK | MB_ICONERROR);
  return Error{"the page stopped working: " + std::string{detail}};
}

// The app has nothing to download: anything a page starts is cancelled before it is written,
// and no download list shows. A runtime older than 1.0.902 offers no way to refuse them.
void refuse_downloads(WebView* view) {
  // Asks for the newer interface; on a runtime that lacks it, downloads are left to the runtime's
  // own handling.
  ComPtr<WebView4> newer;
  // Checks the pointer as well as the HRESULT, so a success that hands back nothing also leaves
  // downloads alone.
  if (FAILED(view->QueryInterface(kWebView4Iid, reinterpret_cast<void**>(newer.put()))) || !newer) return;
  // put_Handled keeps the runtime's download list hidden, and put_Cancel stops the file; the
  // handler returns put_Cancel's result.
  auto on_download = make_handler<WebView*, DownloadStartingEventArgs*>([](WebView*, DownloadStartingEventArgs* args) {
    args->put_Handled(TRUE);
    return args->put_Cancel(TRUE);
  });
  // The token is never kept, so the handler stays registered for the life of the view.
  EventRegistrationToken token{};
  // Its result is ignored: if registration fails, configure still goes on.
  newer->add_DownloadStarting(on_download.get(), &token);
}

// What the loader answers when no runtime is installed.
bool means_no_runtime(HRESULT code) { return code == HRESULT_FROM_WIN32(ERROR_FILE_NOT_FOUND); }

// Only beside the executable or in the system folders: never the current directory.
HMODULE load_loader() {
  // The two flags limit the search to the executable's folder and System32; a null result means
  // neither holds the file.
  return LoadLibraryExW(L"WebView2Loader.dll", nullptr,
                        LOAD_LIBRARY_SEARCH_APPLICATION_DIR | LOAD_LIBRARY_SEARCH_SYSTEM32);
}

}  // namespace

// origin_ is declared before script_dialogs_, so it is already set when the dialogs are
// constructed with it.
WebViewHost::WebViewHost(const AppContext& context, HWND window)
    : context_(context),
      window_(window),
      origin_(ui_origin(kAppOrigin)),
      script_dialogs_(window, origin_, context.identity.product_name) {}

// Stored first: every handler created below calls on_failure_ when the runtime answers later.
Status WebViewHost::start(std::function<void(Error)> on_failure) {
  on_failure_ = std::move(on_failure);
  const HMODULE loader = load_loader();
  // Goes through runtime_missing, so the user sees a message box as well as the returned error.
  if (loader == nullptr) return runtime_missing("WebView2Loader.dll is not beside quantrel.exe");
  // GetProcAddress returns a generic function pointer; going through void* turns it into the
  // loader's typed signature.
  const auto create_environment = reinterpret_cast<CreateEnvironmentWithOptions>(
      reinterpret_cast<void*>(GetProcAddress(loader, "CreateCoreWebView2EnvironmentWithOptions")));
  // The library loaded but is not the expected one, so no runtime prompt is shown.
  if (create_environment == nullptr) return Error{"WebView2Loader.dll has no environment entry point"};

  const auto folder = profile_folder(context_.identity.identifier);
  // No folder means no profile, so start fails before anything is requested.
  if (!folder) return folder.error();

  // Runs after start has returned, on the runtime's callback; it captures this to reach the host's
  // members, and returns S_OK even after reporting an error.
  auto on_environment = make_handler<HRESULT, Environment*>([this](HRESULT result, Environment* environment) {
    // The no-runtime code can arrive here as well as from the call at the end of start; both give
    // the same message box and error.
    if (means_no_runtime(result)) {
      on_failure_(runtime_missing("the loader found none, " + hex(result)));
      return S_OK;
    }
    // A null environment with a success code is treated as a failure too.
    if (FAILED(result) || environment == nullptr) {
      on_failure_(failure("the WebView2 runtime did not start", result));
      return S_OK;
    }
    // Kept because serve needs it later to build responses.
    environment_ = ComPtr<Environment>::retain(environment);
    auto on_controller = make_handler<HRESULT, Controller*>([this](HRESULT created, Controller* controller) {
      if (FAILED(created) || controller == nullptr) {
        on_failure_(failure("the web view could not be created", created));
        return S_OK;
      }
      // attach's HRESULT becomes this completion's return.
      return attach(controller);
    });
    // Only the request can fail here; the controller itself arrives through on_controller.
    const HRESULT requested = environment_->CreateCoreWebView2Controller(window_, on_controller.get());
    if (FAILED(requested)) on_failure_(failure("the web view could not be requested", requested));
    return S_OK;
  });
  // No browser folder and no options are passed; only the profile folder and the completion
  // handler are given.
  const HRESULT started = create_environment(nullptr, folder.value().c_str(), nullptr, on_environment.get());
  if (means_no_runtime(started)) return runtime_missing("the loader found none, " + hex(started));
  if (FAILED(started)) return failure("the WebView2 runtime could not be started", started);
  // Means only that the environment was requested; its outcome and everything after arrive through
  // on_failure_.
  return success();
}

HRESULT WebViewHost::attach(Controller* controller) {
  // Held before the view is read, so resize, focus and close can reach the controller from here
  // on.
  controller_ = ComPtr<Controller>::retain(controller);
  // A failed call or a null view both end the setup here with on_failure_.
  if (FAILED(controller_->get_CoreWebView2(view_.put())) || !view_) {
    on_failure_(Error{"the web view has no content"});
    return S_OK;
  }
  // Sized to the window's client area now, so the view fills the window from the start without
  // waiting for a size message.
  RECT client{};
  GetClientRect(window_, &client);
  resize(client);
  // Handlers go on before the first navigation, so the start page is already held to the UI origin
  // and served by serve.
  const HRESULT configured = configure(view_.get());
  if (FAILED(configured)) {
    on_failure_(failure("the web view could not be configured", configured));
    return S_OK;
  }
  focus();
  // Navigates to the start page of the first window under the UI origin; Navigate's HRESULT
  // becomes the controller completion's return.
  return view_->Navigate(widen(page_address(origin_, context_.windows.front().start_page)).c_str());
}

HRESULT WebViewHost::configure(WebView* view) {
  ComPtr<Settings> settings;
  // Without settings nothing else is configured, and the failure reaches attach.
  HRESULT result = view->get_Settings(settings.put());
  if (FAILED(result)) return result;
  // No script-to-native bridge, and no zoom shortcuts.
  settings->put_IsWebMessageEnabled(FALSE);
  // The three setter results are not checked; a failed setter leaves that setting at the runtime's
  // default.
  settings->put_AreHostObjectsAllowed(FALSE);
  settings->put_IsZoomControlEnabled(FALSE);

  // One token is reused for every registration, since none is ever removed.
  EventRegistrationToken token{};
  auto on_navigation =
      make_handler<WebView*, NavigationStartingEventArgs*>([this](WebView*, NavigationStartingEventArgs* args) {
        // Only the top document comes here: it stays on the UI, dropped files included.
        if (!is_ui_address(read_string(args, &NavigationStartingEventArgs::get_Uri), origin_)) args->put_Cancel(TRUE);
        // Any address outside the UI, including a file dropped on the window, is cancelled; the
        // result of put_Cancel is not returned.
        return S_OK;
      });
  auto on_new_window =
      make_handler<WebView*, NewWindowRequestedEventArgs*>([](WebView*, NewWindowRequestedEventArgs* args) {
        // Targets opens_in_browser accepts go to the browser; the rest are dropped.
        const auto target = read_string(args, &NewWindowRequestedEventArgs::get_Uri);
        if (opens_in_browser(target)) open_in_browser(target);
        // Handled with no new window set, so the runtime never opens a window of its own.
        return args->put_Handled(TRUE);
      });
  auto on_permission =
      make_handler<WebView*, PermissionRequestedEventArgs*>([](WebView*, PermissionRequestedEventArgs* args) {
        PermissionKind kind{};
        // If the kind cannot be read it stays zero, which is not the notifications value, so the
        // request is denied.
        args->get_PermissionKind(&kind);
        // Notifications get the runtime's own prompt; the UI needs nothing else.
        return args->put_State(kind == kPermissionNotifications ? kPermissionDefault : kPermissionDeny);
      });
  auto on_process_failed =
      make_handler<WebView*, ProcessFailedEventArgs*>([this](WebView*, ProcessFailedEventArgs* args) {
        ProcessFailedKind kind{};
        // When the kind cannot be read, the failure is passed over and nothing is recovered.
        if (FAILED(args->get_ProcessFailedKind(&kind))) return S_OK;
        return recover(kind);
      });
  // All four registrations in the braced list run before the loop starts; the loop only returns
  // the first failure, leaving the others registered.
  for (const HRESULT added : {view->add_NavigationStarting(on_navigation.get(), &token),
                              view->add_NewWindowRequested(on_new_window.get(), &token),
                              view->add_PermissionRequested(on_permission.get(), &token),
                              view->add_ProcessFailed(on_process_failed.get(), &token)}) {
    if (FAILED(added)) return added;
  }
  // Returns nothing, so a runtime without the newer interface does not stop configuration.
  refuse_downloads(view);
  // Made anew on each configure and given the view to watch; close resets it before the view is
  // released.
  balloons_ = std::make_unique<NotificationBalloons>(window_, origin_);
  balloons_->watch(view);
  // The settings pointer goes along, so the dialogs can change settings the view already carries.
  result = script_dialogs_.attach(view, settings.get());
  if (FAILED(result)) return result;
  // Builds that do not serve the embedded UI stop here, with no resource handler or filter.
  if constexpr (!kServesEmbeddedUi) return S_OK;

  auto on_resource = make_handler<WebView*, WebResourceRequestedEventArgs*>(
      [this](WebView*, WebResourceRequestedEventArgs* args) { return serve(args); });
  // The handler alone receives nothing; only the filter below routes requests to it.
  result = view->add_WebResourceRequested(on_resource.get(), &token);
  if (FAILED(result)) return result;
  return view->AddWebResourceRequestedFilter(widen(origin_ + "/*").c_str(), kAllResources);
}

HRESULT WebViewHost::serve(WebResourceRequestedEventArgs* args) {
  ComPtr<WebResourceRequest> request;
  // Returning without put_Response leaves the request with no answer from the host.
  if (FAILED(args->get_Request(request.put())) || !request) return E_FAIL;
  const auto uri = read_string(request.get(), &WebResourceRequest::get_Uri);
  // The asset lookup decides the status, reason, content type and body; the path has already lost
  // the origin, query and fragment.
  const auto answer = answer_asset_request(*context_.assets, request_path(uri, origin_));

  // SHCreateMemStream copies the bytes into a new stream, so the answer's body need not outlive
  // this call.
  ComPtr<IStream> stream{SHCreateMemStream(answer.body.data(), static_cast<UINT>(answer.body.size()))};
  ComPtr<WebResourceResponse> response;
  // A single header line, e.g. "Content-Type: text/html".
  const auto headers = widen("Content-Type: " + std::string{answer.content_type});
  const HRESULT created = environment_->CreateWebResourceResponse(
      stream.get(), answer.status, widen(answer.reason).c_str(), headers.c_str(), response.put());
  if (FAILED(created)) return created;
  // Only a response that was created is set on the request.
  return args->put_Response(response.get());
}

// The page's own process ended (a crash, the system out of memory): the page loads again,
// within the restart budget. WebView2 brings its other helper processes back by itself.
HRESULT WebViewHost::recover(ProcessFailedKind kind) {
  // Only the page's own process is reloaded; any other failure kind is left to the runtime.
  if (kind == kRenderProcessExited) {
    // Each exit asks the budget with the current time; when allowed, the reload result is
    // returned, and without a view nothing is done.
    if (restarts_.allow_restart(RestartBudget::Clock::now())) return view_ ? view_->Reload() : S_OK;
    // The text is built from the budget's constants: with 3 restarts in a 10 minute period it
    // reads "its process ended 4 times within 10 minutes".
    on_failure_(page_stopped(window_, "its process ended " + std::to_string(RestartBudget::kMaxRestarts + 1) +
                                          " times within " + std::to_string(RestartBudget::kPeriod.count()) +
                                          " minutes"));
  } else if (kind == kBrowserProcessExited) {
    // No reload is tried after the browser process itself ends.
    on_failure_(page_stopped(window_, "the WebView2 browser process ended"));
  }
  return S_OK;
}

void WebViewHost::resize(RECT client) {
  // Before attach has run the controller is empty and nothing happens; after it the view takes the
  // whole client rectangle.
  if (controller_) controller_->put_Bounds(client);
}

void WebViewHost::focus() {
  // Does nothing until attach has stored a controller.
  if (controller_) controller_->MoveFocus(kMoveFocusProgrammatic);
}

void WebViewHost::close() {
  // The controller is closed before the balloons, view and controller are released; environment_
  // stays held.
  if (controller_) controller_->Close();
  balloons_.reset();
  view_ = {};
  controller_ = {};
}

std::unique_ptr<WindowContent> make_window_content(const AppContext& context, HWND window) {
  // The platform's factory for window content returns this host; nothing is created until start is
  // called.
  return std::make_unique<WebViewHost>(context, window);
}

}  // namespace quantrel::win
