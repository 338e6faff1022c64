/*
 * Vets addresses before they leave the game for the system's handler, and gives a coarse answer
 * about the network. OpenURL reads the scheme from the text, compares it with a short list, looks
 * for control characters, and only then hands a copy to the installed opener or, when none is set,
 * to SDL. Reachability comes from walking the system's interface list, or from the browser on a
 * page. The opener is static, so one set by SetUrlOpener serves every later call.
 */
#include "engine/platform/Application.h"

#include <SDL.h>
#include <ifaddrs.h>
#include <net/if.h>
#include <sys/socket.h>

#include <algorithm>
#include <array>
#include <cctype>
#include <optional>

#include "engine/core/Log.h"

#ifdef __EMSCRIPTEN__
#include <emscripten.h>
// A page cannot list the device's interfaces (emscripten's getifaddrs would drag its whole socket
// emulation into the page); what it knows is whether the browser is online.
EM_JS(int, dazzle_web_online, (), { return typeof navigator === 'undefined' || navigator.onLine !== false ? 1 : 0; });
#endif

namespace engine {

namespace {

constexpr std::array<std::string_view, 3> OPENABLE_SCHEMES = {"http", "https", "mailto"};

// The scheme as RFC 3986 writes it (a letter, then letters, digits, "+", "-" or "."), lowercased.
std::optional<std::string> SchemeOf(std::string_view _address) {
  // The first colon ends the scheme, so "mailto:a:b" gives "mailto".
  size_t colon = _address.find(':');
  if (colon == std::string_view::npos || colon == 0) return std::nullopt;
  std::string scheme;
  for (size_t i = 0; i < colon; ++i) {
    auto c = static_cast<unsigned char>(_address[i]);
    bool ok = std::isalpha(c) || (i > 0 && (std::isdigit(c) || c == '+' || c == '-' || c == '.'));
    if (!ok) return std::nullopt;
    scheme.push_back(static_cast<char>(std::tolower(c)));
  }
  return scheme;
}

bool HasControlCharacter(std::string_view _text) {
  return std::any_of(_text.begin(), _text.end(), [](char c) {
    // Where char is signed, a UTF-8 byte such as 0xC3 would be negative and count as below 0x20.
    auto u = static_cast<unsigned char>(c);
    return u < 0x20 || u == 0x7f;
  });
}

bool SystemOpener(const std::string& _address) {
  if (SDL_OpenURL(_address.c_str()) == 0) return true;
  Log::Error("Cannot open " + _address + ": " + SDL_GetError());
  return false;
}

}  // namespace

std::string_view Application::ProductName() { return DAZZLE_PRODUCT_NAME; }
std::string_view Application::Version() { return DAZZLE_VERSION; }

void Application::SetUrlOpener(UrlOpener _opener) { opener = std::move(_opener); }

bool Application::OpenURL(std::string_view _address) {
  std::optional<std::string> scheme = SchemeOf(_address);
  bool allowed = scheme && std::find(OPENABLE_SCHEMES.begin(), OPENABLE_SCHEMES.end(), *scheme) != OPENABLE_SCHEMES.end();
  if (!allowed || HasControlCharacter(_address)) {
    Log::Error("Refused to open \"" + std::string(_address) +
               "\": only http, https and mailto addresses are opened");
    return false;
  }
  std::string address(_address);
  Log::Info("Opening " + address);
  return opener ? opener(address) : SystemOpener(address);
}

bool Application::AnyInterfaceReachable(const ifaddrs* _interfaces) {
  for (const ifaddrs* i = _interfaces; i; i = i->ifa_next) {
    // An entry can come without an address, so the null test has to precede the read of sa_family.
    if (!(i->ifa_flags & IFF_UP) || (i->ifa_flags & IFF_LOOPBACK) || !i->ifa_addr) continue;
    int family = i->ifa_addr->sa_family;
    if (family == AF_INET || family == AF_INET6) return true;
  }
  return false;
}

bool Application::InternetReachable() {
#ifdef __EMSCRIPTEN__
  return dazzle_web_online() != 0;
#else
  ifaddrs* interfaces = nullptr;
  if (getifaddrs(&interfaces) != 0) return false;
  // The answer is taken before the list is freed, as the walk reads its nodes.
  bool reachable = AnyInterfaceReachable(interfaces);
  freeifaddrs(interfaces);
  return reachable;
#endif
}

}  // namespace engine
