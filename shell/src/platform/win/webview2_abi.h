/*
 * Starts the chain the host walks: the loader's CreateEnvironmentWithOptions hands an Environment
 * to an EnvironmentCompletedHandler, the Environment hands a Controller to a
 * ControllerCompletedHandler, and the Controller gives the WebView. Every handler is a Callback
 * instantiation, and each event argument struct stops after the last slot the shell touches. Newer
 * WebView interfaces are reached by QueryInterface with the IIDs declared here, and each struct
 * derives from the one before it, so its slots continue straight after the older interface's.
 */
#pragma once

// The few WebView2 COM interfaces this shell calls, declared from the public WebView2
// reference. Only the vtable order matters to the runtime: slots we never call keep their
// place under a reserved_ name with no parameters.

#include <objidl.h>
#include <unknwn.h>
#include <windows.h>

namespace quantrel::win::webview2 {

// Filled in by each add_ call; a 64-bit value so that its size matches the token the runtime
// writes.
struct EventRegistrationToken {
  // The shell stores nothing in it and never hands it back to a remove_ method.
  __int64 value;
};

// Only the kind the permission handler compares against; every other kind it reads is denied
// there.
enum PermissionKind : int { kPermissionNotifications = 4 };
// The permission handler passes Default for notifications and Deny for everything else.
enum PermissionState : int { kPermissionDefault = 0, kPermissionAllow = 1, kPermissionDeny = 2 };
// Passed with the origin filter so that requests of every resource kind reach serve.
enum WebResourceContext : int { kAllResources = 0 };
// recover reloads on a render process exit and gives up on a browser process exit; other values
// read into this type match neither and are ignored.
enum ProcessFailedKind : int { kBrowserProcessExited = 0, kRenderProcessExited = 1 };

// Completion and event handlers are IUnknown plus one Invoke; the arguments differ.
template <typename... Args>
struct Callback : IUnknown {
  // Each Args pack becomes Invoke's parameter list, so every handler's vtable is QueryInterface,
  // AddRef, Release and then Invoke.
  virtual HRESULT STDMETHODCALLTYPE Invoke(Args... args) = 0;
};

// Declared ahead so the structs below can name one another before their bodies appear.
struct Settings;
struct WebView;
struct Controller;
struct Environment;
struct WebResourceResponse;

// Slots follow the interface's order, so each setter the shell uses sits after its reserved
// getter.
struct Settings : IUnknown {
  // Placeholders only hold a slot; their real signatures differ, so none may be called through
  // these declarations.
  virtual void STDMETHODCALLTYPE reserved_get_IsScriptEnabled() = 0;
  virtual void STDMETHODCALLTYPE reserved_put_IsScriptEnabled() = 0;
  virtual void STDMETHODCALLTYPE reserved_get_IsWebMessageEnabled() = 0;
  // configure passes FALSE.
  virtual HRESULT STDMETHODCALLTYPE put_IsWebMessageEnabled(BOOL enabled) = 0;
  virtual void STDMETHODCALLTYPE reserved_get_AreDefaultScriptDialogsEnabled() = 0;
  // Reachable through the settings pointer configure hands to the script dialogs.
  virtual HRESULT STDMETHODCALLTYPE put_AreDefaultScriptDialogsEnabled(BOOL enabled) = 0;
  virtual void STDMETHODCALLTYPE reserved_get_IsStatusBarEnabled() = 0;
  virtual void STDMETHODCALLTYPE reserved_put_IsStatusBarEnabled() = 0;
  virtual void STDMETHODCALLTYPE reserved_get_AreDevToolsEnabled() = 0;
  virtual void STDMETHODCALLTYPE reserved_put_AreDevToolsEnabled() = 0;
  virtual void STDMETHODCALLTYPE reserved_get_AreDefaultContextMenusEnabled() = 0;
  virtual void STDMETHODCALLTYPE reserved_put_AreDefaultContextMenusEnabled() = 0;
  virtual void STDMETHODCALLTYPE reserved_get_AreHostObjectsAllowed() = 0;
  // configure passes FALSE.
  virtual HRESULT STDMETHODCALLTYPE put_AreHostObjectsAllowed(BOOL allowed) = 0;
  virtual void STDMETHODCALLTYPE reserved_get_IsZoomControlEnabled() = 0;
  // configure passes FALSE; it is the last slot declared, so later settings stay out of reach.
  virtual HRESULT STDMETHODCALLTYPE put_IsZoomControlEnabled(BOOL enabled) = 0;
};

// configure reads the address here and cancels any top-level navigation that leaves the UI.
struct NavigationStartingEventArgs : IUnknown {
  // An out string; the host reads it through its read_string helper.
  virtual HRESULT STDMETHODCALLTYPE get_Uri(LPWSTR* uri) = 0;
  virtual void STDMETHODCALLTYPE reserved_get_IsUserInitiated() = 0;
  virtual void STDMETHODCALLTYPE reserved_get_IsRedirected() = 0;
  virtual void STDMETHODCALLTYPE reserved_get_RequestHeaders() = 0;
  virtual void STDMETHODCALLTYPE reserved_get_Cancel() = 0;
  // Sixth slot after IUnknown, past four reserved getters.
  virtual HRESULT STDMETHODCALLTYPE put_Cancel(BOOL cancel) = 0;
};

// Only the requested address and put_Handled are used; the interface's later slots need no
// declaration.
struct NewWindowRequestedEventArgs : IUnknown {
  virtual HRESULT STDMETHODCALLTYPE get_Uri(LPWSTR* uri) = 0;
  // The setter comes before the getter in this interface, so the placeholders keep that order.
  virtual void STDMETHODCALLTYPE reserved_put_NewWindow() = 0;
  virtual void STDMETHODCALLTYPE reserved_get_NewWindow() = 0;
  // Setting it with no new window keeps the runtime from opening one.
  virtual HRESULT STDMETHODCALLTYPE put_Handled(BOOL handled) = 0;
};

// The permission handler reads the kind and answers through put_State.
struct PermissionRequestedEventArgs : IUnknown {
  virtual void STDMETHODCALLTYPE reserved_get_Uri() = 0;
  virtual HRESULT STDMETHODCALLTYPE get_PermissionKind(PermissionKind* kind) = 0;
  virtual void STDMETHODCALLTYPE reserved_get_IsUserInitiated() = 0;
  // Fourth slot; put_State has to land in the fifth.
  virtual void STDMETHODCALLTYPE reserved_get_State() = 0;
  virtual HRESULT STDMETHODCALLTYPE put_State(PermissionState state) = 0;
};

// Only the first slot is used, giving serve the address of the requested resource.
struct WebResourceRequest : IUnknown {
  virtual HRESULT STDMETHODCALLTYPE get_Uri(LPWSTR* uri) = 0;
};

// serve reads the request and hands back the response built by the environment.
struct WebResourceRequestedEventArgs : IUnknown {
  virtual HRESULT STDMETHODCALLTYPE get_Request(WebResourceRequest** request) = 0;
  virtual void STDMETHODCALLTYPE reserved_get_Response() = 0;
  // Third slot, after the reserved getter for the response.
  virtual HRESULT STDMETHODCALLTYPE put_Response(WebResourceResponse* response) = 0;
};

// No methods are called on it; it is only created by the environment and passed to put_Response.
struct WebResourceResponse : IUnknown {};

struct ProcessFailedEventArgs : IUnknown {
  // Its single slot is enough for recover's choice between reload and giving up.
  virtual HRESULT STDMETHODCALLTYPE get_ProcessFailedKind(ProcessFailedKind* kind) = 0;
};

// The download handler sets both Handled and Cancel, so both setters keep their places among the
// placeholders.
struct DownloadStartingEventArgs : IUnknown {
  virtual void STDMETHODCALLTYPE reserved_get_DownloadOperation() = 0;
  virtual void STDMETHODCALLTYPE reserved_get_Cancel() = 0;
  // Third slot, after the operation and the cancel getter.
  virtual HRESULT STDMETHODCALLTYPE put_Cancel(BOOL cancel) = 0;
  virtual void STDMETHODCALLTYPE reserved_get_ResultFilePath() = 0;
  virtual void STDMETHODCALLTYPE reserved_put_ResultFilePath() = 0;
  virtual void STDMETHODCALLTYPE reserved_get_Handled() = 0;
  // Seventh slot; the deferral placeholder after it is never needed.
  virtual HRESULT STDMETHODCALLTYPE put_Handled(BOOL handled) = 0;
  virtual void STDMETHODCALLTYPE reserved_GetDeferral() = 0;
};

// --- Script dialogs: the page's alert, confirm, prompt and beforeunload, answered by the host.

enum ScriptDialogKind : int {
  // The value get_Kind reports for a plain alert.
  kScriptDialogAlert = 0,
  // The value get_Kind reports for a confirm.
  kScriptDialogConfirm = 1,
  // The value get_Kind reports for a prompt, which carries default text and takes result text.
  kScriptDialogPrompt = 2,
  // The value get_Kind reports for the page's beforeunload prompt.
  kScriptDialogBeforeUnload = 3,
};

// A single Complete slot after IUnknown; an event whose handler took a deferral stays pending
// until Complete is called.
struct Deferral : IUnknown {
  virtual HRESULT STDMETHODCALLTYPE Complete() = 0;
};

// Every slot up to GetDeferral is declared, in the interface's order.
struct ScriptDialogOpeningEventArgs : IUnknown {
  virtual HRESULT STDMETHODCALLTYPE get_Uri(LPWSTR* uri) = 0;
  virtual HRESULT STDMETHODCALLTYPE get_Kind(ScriptDialogKind* kind) = 0;
  virtual HRESULT STDMETHODCALLTYPE get_Message(LPWSTR* message) = 0;
  // Answers the dialog as accepted; a handler that never calls it leaves the dialog declined.
  virtual HRESULT STDMETHODCALLTYPE Accept() = 0;
  virtual HRESULT STDMETHODCALLTYPE get_DefaultText(LPWSTR* default_text) = 0;
  virtual void STDMETHODCALLTYPE reserved_get_ResultText() = 0;
  // Sets the text a prompt returns to the page.
  virtual HRESULT STDMETHODCALLTYPE put_ResultText(LPCWSTR result_text) = 0;
  // Lets the dialog be answered after the handler has returned.
  virtual HRESULT STDMETHODCALLTYPE GetDeferral(Deferral** deferral) = 0;
};

using ScriptDialogOpeningHandler = Callback<WebView*, ScriptDialogOpeningEventArgs*>;

// --- End of script dialogs.

using NavigationStartingHandler = Callback<WebView*, NavigationStartingEventArgs*>;
using NewWindowRequestedHandler = Callback<WebView*, NewWindowRequestedEventArgs*>;
using PermissionRequestedHandler = Callback<WebView*, PermissionRequestedEventArgs*>;
using WebResourceRequestedHandler = Callback<WebView*, WebResourceRequestedEventArgs*>;
using ProcessFailedHandler = Callback<WebView*, ProcessFailedEventArgs*>;
using DownloadStartingHandler = Callback<WebView*, DownloadStartingEventArgs*>;

// The base view interface, one slot per method in its order; the shell calls only the non-reserved
// slots.
struct WebView : IUnknown {
  // configure's first call; every other setting depends on it.
  virtual HRESULT STDMETHODCALLTYPE get_Settings(Settings** settings) = 0;
  virtual void STDMETHODCALLTYPE reserved_get_Source() = 0;
  // attach's last step, loading the start page.
  virtual HRESULT STDMETHODCALLTYPE Navigate(LPCWSTR uri) = 0;
  virtual void STDMETHODCALLTYPE reserved_NavigateToString() = 0;
  // configure's navigation guard registers here.
  virtual HRESULT STDMETHODCALLTYPE add_NavigationStarting(NavigationStartingHandler* handler,
                                                           EventRegistrationToken* token) = 0;
  virtual void STDMETHODCALLTYPE reserved_remove_NavigationStarting() = 0;
  virtual void STDMETHODCALLTYPE reserved_add_ContentLoading() = 0;
  virtual void STDMETHODCALLTYPE reserved_remove_ContentLoading() = 0;
  virtual void STDMETHODCALLTYPE reserved_add_SourceChanged() = 0;
  virtual void STDMETHODCALLTYPE reserved_remove_SourceChanged() = 0;
  virtual void STDMETHODCALLTYPE reserved_add_HistoryChanged() = 0;
  virtual void STDMETHODCALLTYPE reserved_remove_HistoryChanged() = 0;
  virtual void STDMETHODCALLTYPE reserved_add_NavigationCompleted() = 0;
  virtual void STDMETHODCALLTYPE reserved_remove_NavigationCompleted() = 0;
  virtual void STDMETHODCALLTYPE reserved_add_FrameNavigationStarting() = 0;
  virtual void STDMETHODCALLTYPE reserved_remove_FrameNavigationStarting() = 0;
  virtual void STDMETHODCALLTYPE reserved_add_FrameNavigationCompleted() = 0;
  virtual void STDMETHODCALLTYPE reserved_remove_FrameNavigationCompleted() = 0;
  // Registration slot for the page's alert, confirm, prompt and beforeunload dialogs.
  virtual HRESULT STDMETHODCALLTYPE add_ScriptDialogOpening(ScriptDialogOpeningHandler* handler,
                                                            EventRegistrationToken* token) = 0;
  virtual void STDMETHODCALLTYPE reserved_remove_ScriptDialogOpening() = 0;
  // configure's permission handler registers here.
  virtual HRESULT STDMETHODCALLTYPE add_PermissionRequested(PermissionRequestedHandler* handler,
                                                            EventRegistrationToken* token) = 0;
  virtual void STDMETHODCALLTYPE reserved_remove_PermissionRequested() = 0;
  // configure's process-failure handler registers here, feeding recover.
  virtual HRESULT STDMETHODCALLTYPE add_ProcessFailed(ProcessFailedHandler* handler, EventRegistrationToken* token) = 0;
  virtual void STDMETHODCALLTYPE reserved_remove_ProcessFailed() = 0;
  virtual void STDMETHODCALLTYPE reserved_AddScriptToExecuteOnDocumentCreated() = 0;
  virtual void STDMETHODCALLTYPE reserved_RemoveScriptToExecuteOnDocumentCreated() = 0;
  virtual void STDMETHODCALLTYPE reserved_ExecuteScript() = 0;
  virtual void STDMETHODCALLTYPE reserved_CapturePreview() = 0;
  // recover calls it after a render process exit within the budget.
  virtual HRESULT STDMETHODCALLTYPE Reload() = 0;
  virtual void STDMETHODCALLTYPE reserved_PostWebMessageAsJson() = 0;
  virtual void STDMETHODCALLTYPE reserved_PostWebMessageAsString() = 0;
  virtual void STDMETHODCALLTYPE reserved_add_WebMessageReceived() = 0;
  virtual void STDMETHODCALLTYPE reserved_remove_WebMessageReceived() = 0;
  virtual void STDMETHODCALLTYPE reserved_CallDevToolsProtocolMethod() = 0;
  virtual void STDMETHODCALLTYPE reserved_get_BrowserProcessId() = 0;
  virtual void STDMETHODCALLTYPE reserved_get_CanGoBack() = 0;
  virtual void STDMETHODCALLTYPE reserved_get_CanGoForward() = 0;
  virtual void STDMETHODCALLTYPE reserved_GoBack() = 0;
  virtual void STDMETHODCALLTYPE reserved_GoForward() = 0;
  virtual void STDMETHODCALLTYPE reserved_GetDevToolsProtocolEventReceiver() = 0;
  virtual void STDMETHODCALLTYPE reserved_Stop() = 0;
  // configure's new-window handler registers here.
  virtual HRESULT STDMETHODCALLTYPE add_NewWindowRequested(NewWindowRequestedHandler* handler,
                                                           EventRegistrationToken* token) = 0;
  virtual void STDMETHODCALLTYPE reserved_remove_NewWindowRequested() = 0;
  virtual void STDMETHODCALLTYPE reserved_add_DocumentTitleChanged() = 0;
  virtual void STDMETHODCALLTYPE reserved_remove_DocumentTitleChanged() = 0;
  virtual void STDMETHODCALLTYPE reserved_get_DocumentTitle() = 0;
  virtual void STDMETHODCALLTYPE reserved_AddHostObjectToScript() = 0;
  virtual void STDMETHODCALLTYPE reserved_RemoveHostObjectFromScript() = 0;
  virtual void STDMETHODCALLTYPE reserved_OpenDevToolsWindow() = 0;
  virtual void STDMETHODCALLTYPE reserved_add_ContainsFullScreenElementChanged() = 0;
  virtual void STDMETHODCALLTYPE reserved_remove_ContainsFullScreenElementChanged() = 0;
  virtual void STDMETHODCALLTYPE reserved_get_ContainsFullScreenElement() = 0;
  // configure registers serve's handler here, only in builds that serve the embedded UI.
  virtual HRESULT STDMETHODCALLTYPE add_WebResourceRequested(WebResourceRequestedHandler* handler,
                                                             EventRegistrationToken* token) = 0;
  virtual void STDMETHODCALLTYPE reserved_remove_WebResourceRequested() = 0;
  virtual HRESULT STDMETHODCALLTYPE AddWebResourceRequestedFilter(LPCWSTR uri, WebResourceContext context) = 0;
  virtual void STDMETHODCALLTYPE reserved_RemoveWebResourceRequestedFilter() = 0;
  virtual void STDMETHODCALLTYPE reserved_add_WindowCloseRequested() = 0;
  // Last slot of the base interface; WebView2 below continues right after it.
  virtual void STDMETHODCALLTYPE reserved_remove_WindowCloseRequested() = 0;
};

// ICoreWebView2_2 and _3 only lead up to _4, whose DownloadStarting the shell needs.
struct WebView2 : WebView {
  // Deriving from WebView places these slots after the base interface's last one.
  virtual void STDMETHODCALLTYPE reserved_add_WebResourceResponseReceived() = 0;
  virtual void STDMETHODCALLTYPE reserved_remove_WebResourceResponseReceived() = 0;
  virtual void STDMETHODCALLTYPE reserved_NavigateWithWebResourceRequest() = 0;
  virtual void STDMETHODCALLTYPE reserved_add_DOMContentLoaded() = 0;
  virtual void STDMETHODCALLTYPE reserved_remove_DOMContentLoaded() = 0;
  virtual void STDMETHODCALLTYPE reserved_get_CookieManager() = 0;
  // Seventh slot of the second interface; the third's begin after it.
  virtual void STDMETHODCALLTYPE reserved_get_Environment() = 0;
};

struct WebView3 : WebView2 {
  // The third interface's five slots, kept only so the fourth lines up.
  virtual void STDMETHODCALLTYPE reserved_TrySuspend() = 0;
  virtual void STDMETHODCALLTYPE reserved_Resume() = 0;
  virtual void STDMETHODCALLTYPE reserved_get_IsSuspended() = 0;
  virtual void STDMETHODCALLTYPE reserved_SetVirtualHostNameToFolderMapping() = 0;
  // Last of the third interface's slots.
  virtual void STDMETHODCALLTYPE reserved_ClearVirtualHostNameToFolderMapping() = 0;
};

struct WebView4 : WebView3 {
  // The fourth interface's first slots; its download event follows them.
  virtual void STDMETHODCALLTYPE reserved_add_FrameCreated() = 0;
  virtual void STDMETHODCALLTYPE reserved_remove_FrameCreated() = 0;
  // refuse_downloads reaches it through QueryInterface with the IID below.
  virtual HRESULT STDMETHODCALLTYPE add_DownloadStarting(DownloadStartingHandler* handler,
                                                         EventRegistrationToken* token) = 0;
  // Last slot the shell declares for the fourth interface.
  virtual void STDMETHODCALLTYPE reserved_remove_DownloadStarting() = 0;
};

// IID_ICoreWebView2_4: runtimes from 1.0.902 on answer it.
inline constexpr GUID kWebView4Iid = {0x20d02d59, 0x6df2, 0x42dc, {0xbd, 0x06, 0xf9, 0x8a, 0x69, 0x4b, 0x13, 0x02}};

// Declared ahead because the handler alias on the next line names it.
struct Notification;
using NotificationCloseRequestedHandler = Callback<Notification*, IUnknown*>;

// ICoreWebView2Notification, up to the last member the shell reads.
struct Notification : IUnknown {
  // Its handler takes a plain IUnknown as the second argument.
  virtual HRESULT STDMETHODCALLTYPE add_CloseRequested(NotificationCloseRequestedHandler* handler,
                                                       EventRegistrationToken* token) = 0;
  // Unlike the view's events, this removal slot is declared with its real signature.
  virtual HRESULT STDMETHODCALLTYPE remove_CloseRequested(EventRegistrationToken token) = 0;
  // Tells the runtime the host has shown the notification itself.
  virtual HRESULT STDMETHODCALLTYPE ReportShown() = 0;
  // Tells the runtime the user clicked the host's notification.
  virtual HRESULT STDMETHODCALLTYPE ReportClicked() = 0;
  // Tells the runtime the host's notification has closed.
  virtual HRESULT STDMETHODCALLTYPE ReportClosed() = 0;
  // Sixth slot after IUnknown; four placeholders follow before the title.
  virtual HRESULT STDMETHODCALLTYPE get_Body(LPWSTR* body) = 0;
  virtual void STDMETHODCALLTYPE reserved_get_Direction() = 0;
  virtual void STDMETHODCALLTYPE reserved_get_Language() = 0;
  virtual void STDMETHODCALLTYPE reserved_get_Tag() = 0;
  virtual void STDMETHODCALLTYPE reserved_get_IconUri() = 0;
  // Eleventh slot after IUnknown and the last one declared.
  virtual HRESULT STDMETHODCALLTYPE get_Title(LPWSTR* title) = 0;
};

// ICoreWebView2NotificationReceivedEventArgs, up to put_Handled.
struct NotificationReceivedEventArgs : IUnknown {
  // The origin of the page that raised the notification.
  virtual HRESULT STDMETHODCALLTYPE get_SenderOrigin(LPWSTR* origin) = 0;
  // The notification itself, with the report methods and the text getters declared above.
  virtual HRESULT STDMETHODCALLTYPE get_Notification(Notification** notification) = 0;
  // Marks the notification as handled, so the host's own drawing takes the runtime's place.
  virtual HRESULT STDMETHODCALLTYPE put_Handled(BOOL handled) = 0;
};

using NotificationReceivedHandler = Callback<WebView*, NotificationReceivedEventArgs*>;

// ICoreWebView2_5 to _23 only lead up to _24, whose NotificationReceived lets the shell draw
// the page's notifications itself. Each group is one interface's additions, in its order.
struct WebView24 : WebView4 {
  // _5
  virtual void STDMETHODCALLTYPE reserved_add_ClientCertificateRequested() = 0;
  // The fifth interface's two slots.
  virtual void STDMETHODCALLTYPE reserved_remove_ClientCertificateRequested() = 0;
  // _6
  virtual void STDMETHODCALLTYPE reserved_OpenTaskManagerWindow() = 0;
  // _7
  virtual void STDMETHODCALLTYPE reserved_PrintToPdf() = 0;
  // _8
  virtual void STDMETHODCALLTYPE reserved_add_IsMutedChanged() = 0;
  // The eighth interface's seven slots cover muting and audio.
  virtual void STDMETHODCALLTYPE reserved_remove_IsMutedChanged() = 0;
  virtual void STDMETHODCALLTYPE reserved_get_IsMuted() = 0;
  virtual void STDMETHODCALLTYPE reserved_put_IsMuted() = 0;
  virtual void STDMETHODCALLTYPE reserved_add_IsDocumentPlayingAudioChanged() = 0;
  virtual void STDMETHODCALLTYPE reserved_remove_IsDocumentPlayingAudioChanged() = 0;
  virtual void STDMETHODCALLTYPE reserved_get_IsDocumentPlayingAudio() = 0;
  // _9
  virtual void STDMETHODCALLTYPE reserved_add_IsDefaultDownloadDialogOpenChanged() = 0;
  // The ninth interface's eleven slots all cover the download dialog.
  virtual void STDMETHODCALLTYPE reserved_remove_IsDefaultDownloadDialogOpenChanged() = 0;
  virtual void STDMETHODCALLTYPE reserved_get_IsDefaultDownloadDialogOpen() = 0;
  virtual void STDMETHODCALLTYPE reserved_OpenDefaultDownloadDialog() = 0;
  virtual void STDMETHODCALLTYPE reserved_CloseDefaultDownloadDialog() = 0;
  virtual void STDMETHODCALLTYPE reserved_get_DefaultDownloadDialogCornerAlignment() = 0;
  virtual void STDMETHODCALLTYPE reserved_put_DefaultDownloadDialogCornerAlignment() = 0;
  virtual void STDMETHODCALLTYPE reserved_get_DefaultDownloadDialogMargin() = 0;
  virtual void STDMETHODCALLTYPE reserved_put_DefaultDownloadDialogMargin() = 0;
  // _10
  virtual void STDMETHODCALLTYPE reserved_add_BasicAuthenticationRequested() = 0;
  // The tenth interface's two slots.
  virtual void STDMETHODCALLTYPE reserved_remove_BasicAuthenticationRequested() = 0;
  // _11
  virtual void STDMETHODCALLTYPE reserved_CallDevToolsProtocolMethodForSession() = 0;
  // The eleventh interface's three slots.
  virtual void STDMETHODCALLTYPE reserved_add_ContextMenuRequested() = 0;
  virtual void STDMETHODCALLTYPE reserved_remove_ContextMenuRequested() = 0;
  // _12
  virtual void STDMETHODCALLTYPE reserved_add_StatusBarTextChanged() = 0;
  // The twelfth interface's three slots.
  virtual void STDMETHODCALLTYPE reserved_remove_StatusBarTextChanged() = 0;
  virtual void STDMETHODCALLTYPE reserved_get_StatusBarText() = 0;
  // _13
  virtual void STDMETHODCALLTYPE reserved_get_Profile() = 0;
  // _14
  virtual void STDMETHODCALLTYPE reserved_add_ServerCertificateErrorDetected() = 0;
  // The fourteenth interface's three slots.
  virtual void STDMETHODCALLTYPE reserved_remove_ServerCertificateErrorDetected() = 0;
  virtual void STDMETHODCALLTYPE reserved_ClearServerCertificateErrorActions() = 0;
  // _15
  virtual void STDMETHODCALLTYPE reserved_add_FaviconChanged() = 0;
  // The fifteenth interface's four slots.
  virtual void STDMETHODCALLTYPE reserved_remove_FaviconChanged() = 0;
  virtual void STDMETHODCALLTYPE reserved_get_FaviconUri() = 0;
  virtual void STDMETHODCALLTYPE reserved_GetFavicon() = 0;
  // _16
  virtual void STDMETHODCALLTYPE reserved_Print() = 0;
  // The sixteenth interface's three slots.
  virtual void STDMETHODCALLTYPE reserved_ShowPrintUI() = 0;
  virtual void STDMETHODCALLTYPE reserved_PrintToPdfStream() = 0;
  // _17
  virtual void STDMETHODCALLTYPE reserved_PostSharedBufferToScript() = 0;
  // _18
  virtual void STDMETHODCALLTYPE reserved_add_LaunchingExternalUriScheme() = 0;
  // The eighteenth interface's two slots.
  virtual void STDMETHODCALLTYPE reserved_remove_LaunchingExternalUriScheme() = 0;
  // _19
  virtual void STDMETHODCALLTYPE reserved_get_MemoryUsageTargetLevel() = 0;
  // The nineteenth interface's two slots.
  virtual void STDMETHODCALLTYPE reserved_put_MemoryUsageTargetLevel() = 0;
  // _20
  virtual void STDMETHODCALLTYPE reserved_get_FrameId() = 0;
  // _21
  virtual void STDMETHODCALLTYPE reserved_ExecuteScriptWithResult() = 0;
  // _22
  virtual void STDMETHODCALLTYPE reserved_AddWebResourceRequestedFilterWithRequestSourceKinds() = 0;
  // The twenty-second interface's two slots.
  virtual void STDMETHODCALLTYPE reserved_RemoveWebResourceRequestedFilterWithRequestSourceKinds() = 0;
  // _23
  virtual void STDMETHODCALLTYPE reserved_PostWebMessageAsJsonWithAdditionalObjects() = 0;
  // _24
  virtual HRESULT STDMETHODCALLTYPE add_NotificationReceived(NotificationReceivedHandler* handler,
                                                             EventRegistrationToken* token) = 0;
  // Closes the twenty-fourth interface, whose add_NotificationReceived just above is the only slot
  // of this struct declared for use.
  virtual void STDMETHODCALLTYPE reserved_remove_NotificationReceived() = 0;
};

// IID_ICoreWebView2_24: runtimes from 1.0.2739 on answer it.
inline constexpr GUID kWebView24Iid = {0x39a7ad55, 0x4287, 0x5cc1, {0x88, 0xa1, 0xc6, 0xf4, 0x58, 0x59, 0x38, 0x24}};

// The controller's slots in the interface's order, up to the web view getter.
struct Controller : IUnknown {
  virtual void STDMETHODCALLTYPE reserved_get_IsVisible() = 0;
  virtual void STDMETHODCALLTYPE reserved_put_IsVisible() = 0;
  virtual void STDMETHODCALLTYPE reserved_get_Bounds() = 0;
  // Takes the rectangle by value; resize passes the window's client rectangle.
  virtual HRESULT STDMETHODCALLTYPE put_Bounds(RECT bounds) = 0;
  virtual void STDMETHODCALLTYPE reserved_get_ZoomFactor() = 0;
  virtual void STDMETHODCALLTYPE reserved_put_ZoomFactor() = 0;
  virtual void STDMETHODCALLTYPE reserved_add_ZoomFactorChanged() = 0;
  virtual void STDMETHODCALLTYPE reserved_remove_ZoomFactorChanged() = 0;
  virtual void STDMETHODCALLTYPE reserved_SetBoundsAndZoomFactor() = 0;
  // The reason is a plain int; the host always passes kMoveFocusProgrammatic.
  virtual HRESULT STDMETHODCALLTYPE MoveFocus(int reason) = 0;
  virtual void STDMETHODCALLTYPE reserved_add_MoveFocusRequested() = 0;
  virtual void STDMETHODCALLTYPE reserved_remove_MoveFocusRequested() = 0;
  virtual void STDMETHODCALLTYPE reserved_add_GotFocus() = 0;
  virtual void STDMETHODCALLTYPE reserved_remove_GotFocus() = 0;
  virtual void STDMETHODCALLTYPE reserved_add_LostFocus() = 0;
  virtual void STDMETHODCALLTYPE reserved_remove_LostFocus() = 0;
  virtual void STDMETHODCALLTYPE reserved_add_AcceleratorKeyPressed() = 0;
  virtual void STDMETHODCALLTYPE reserved_remove_AcceleratorKeyPressed() = 0;
  virtual void STDMETHODCALLTYPE reserved_get_ParentWindow() = 0;
  virtual void STDMETHODCALLTYPE reserved_put_ParentWindow() = 0;
  virtual void STDMETHODCALLTYPE reserved_NotifyParentWindowPositionChanged() = 0;
  // close calls it before dropping the view.
  virtual HRESULT STDMETHODCALLTYPE Close() = 0;
  // The last slot declared; attach reads the view from it.
  virtual HRESULT STDMETHODCALLTYPE get_CoreWebView2(WebView** web_view) = 0;
};

using ControllerCompletedHandler = Callback<HRESULT, Controller*>;

// Only the first two slots are declared, the only ones the host calls.
struct Environment : IUnknown {
  // The view is created as a child of parent; the controller comes back through the handler.
  virtual HRESULT STDMETHODCALLTYPE CreateCoreWebView2Controller(HWND parent, ControllerCompletedHandler* handler) = 0;
  // serve passes the stream, the answer's status and reason, and a single header line.
  virtual HRESULT STDMETHODCALLTYPE CreateWebResourceResponse(IStream* content, int status_code, LPCWSTR reason_phrase,
                                                              LPCWSTR headers, WebResourceResponse** response) = 0;
};

using EnvironmentCompletedHandler = Callback<HRESULT, Environment*>;

// Exported by WebView2Loader.dll.
using CreateEnvironmentWithOptions = HRESULT(STDAPICALLTYPE*)(LPCWSTR browser_folder, LPCWSTR user_data_folder,
                                                              IUnknown* options, EnvironmentCompletedHandler* handler);

// The move-focus reason focus() passes.
inline constexpr int kMoveFocusProgrammatic = 0;

}  // namespace quantrel::win::webview2
