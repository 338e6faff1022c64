#pragma once
// What the game asks of the application and the device: who it is, quitting, opening an address in the
// system's handler and whether the network is reachable.
#include <functional>
#include <string>
#include <string_view>

struct ifaddrs;

namespace engine {

class Application {
 public:
  // From the build (DAZZLE_PRODUCT_NAME, DAZZLE_VERSION): the one place the name and version are set.
  static std::string_view ProductName();
  static std::string_view Version();

  // Asks the frame loop to end after the current frame.
  static void Quit() { quitRequested = true; }
  static bool QuitRequested() { return quitRequested; }
  static void ClearQuitRequest() { quitRequested = false; }

  // Hands a web or mail address (http, https, mailto) to the system opener. Any other scheme, or an
  // address with control characters, is refused with a log line, so content can never make the opener
  // run a file or a script. Failures are logged and reported as false, never fatal.
  static bool OpenURL(std::string_view _address);
  // Replaces the system opener (tests); an empty function restores it. The opener returns success.
  using UrlOpener = std::function<bool(const std::string&)>;
  static void SetUrlOpener(UrlOpener _opener);

  // True when some interface other than loopback is up and has an IPv4 or IPv6 address. It says a
  // network may be reachable, no more; the game only logs it.
  static bool InternetReachable();
  static bool AnyInterfaceReachable(const ifaddrs* _interfaces);

 private:
  static inline bool quitRequested = false;
  static inline UrlOpener opener;
};

}  // namespace engine
