// The network interfaces as a page sees them (browser build only). A page cannot list the device's
// interfaces: the C library's getifaddrs would open a netlink socket, which drags the whole socket
// emulation into the page (and does not link with this emscripten). What a page does know is whether
// the browser is online, so the list holds one interface standing for the browser's connection while
// it is, and none while it is not; Application::InternetReachable reads it as it reads a device's.
#ifdef __EMSCRIPTEN__
#include <emscripten.h>
#include <ifaddrs.h>
#include <net/if.h>
#include <netinet/in.h>

#include <cstdlib>
#include <cstring>
#include <new>

EM_JS(int, dazzle_web_online, (), { return typeof navigator === 'undefined' || navigator.onLine !== false ? 1 : 0; });

namespace {

struct BrowserInterface {
  ifaddrs Entry;
  sockaddr_in Address;
  char Name[8];
};

}  // namespace

extern "C" int getifaddrs(ifaddrs** _out) {
  if (!_out) return -1;
  *_out = nullptr;
  if (!dazzle_web_online()) return 0;
  auto* i = static_cast<BrowserInterface*>(std::calloc(1, sizeof(BrowserInterface)));
  if (!i) return -1;
  std::strcpy(i->Name, "browser");
  i->Address.sin_family = AF_INET;
  i->Entry.ifa_name = i->Name;
  i->Entry.ifa_flags = IFF_UP | IFF_RUNNING;
  i->Entry.ifa_addr = reinterpret_cast<sockaddr*>(&i->Address);
  *_out = &i->Entry;
  return 0;
}

// The entry is the first member of its block: freeing it frees the block.
extern "C" void freeifaddrs(ifaddrs* _list) { std::free(_list); }
#endif
