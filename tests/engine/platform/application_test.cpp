/*
 * Checks the process-wide Application calls: the build's name and version, the quit flag, which
 * addresses OpenURL passes on, and when the network counts as reachable. The opener tests install
 * a recording function, so an address that gets through the filter lands in a vector instead of
 * being opened. The reachability test builds its own interface lists, so its outcome does not
 * depend on the machine's network. The opener and the quit flag outlive a test, so the tests that
 * change them put them back.
 */
#include "engine/platform/Application.h"

#include <gtest/gtest.h>
#include <ifaddrs.h>
#include <net/if.h>
#include <netinet/in.h>
#include <sys/socket.h>

#include <regex>
#include <string>
#include <vector>

#include "engine/core/Log.h"

using engine::Application;

namespace {

class ApplicationOpener : public ::testing::Test {
 protected:
  void SetUp() override {
    Application::SetUrlOpener([this](const std::string& _address) {
      opened.push_back(_address);
      return openerSucceeds;
    });
  }
  // The installed lambda holds this fixture's address, so it has to go before the fixture is
  // destroyed.
  void TearDown() override { Application::SetUrlOpener(nullptr); }

  std::vector<std::string> opened;
  bool openerSucceeds = true;
};

}  // namespace

TEST(Application, NameAndVersionComeFromTheBuild) {
  EXPECT_EQ(Application::ProductName(), "Dazzle Dress-Up");
  EXPECT_TRUE(std::regex_match(std::string(Application::Version()), std::regex(R"(\d+\.\d+\.\d+)")))
      << Application::Version();
}

TEST(Application, QuitRaisesTheFlagTheFrameLoopReads) {
  Application::ClearQuitRequest();
  EXPECT_FALSE(Application::QuitRequested());
  Application::Quit();
  EXPECT_TRUE(Application::QuitRequested());
  Application::ClearQuitRequest();
}

TEST_F(ApplicationOpener, OnlyWebAndMailAddressesReachTheOpener) {
  // Starting with a good scheme is not enough: the address with a line break before --help is
  // refused although it begins with https.
  struct Case {
    const char* Address;
    bool Opened;
  } cases[] = {
      {"https://play.google.com/store/apps/details?id=x", true},
      {"http://example.org", true},
      {"HTTPS://example.org", true},
      {"mailto:help@example.org", true},
      {"file:///etc/passwd", false},
      {"javascript:alert(1)", false},
      {"smb://host/share", false},
      {"/usr/bin/xterm", false},
      {"-e http://example.org", false},
      {"https://example.org\n--help", false},
      {"", false},
      {"no scheme at all", false},
  };
  for (const auto& c : cases) {
    opened.clear();
    engine::LogCapture log;
    EXPECT_EQ(Application::OpenURL(c.Address), c.Opened) << c.Address;
    EXPECT_EQ(opened.size(), c.Opened ? 1u : 0u) << c.Address;
    EXPECT_EQ(log.Contains("Refused to open"), !c.Opened) << c.Address;
  }
}

TEST_F(ApplicationOpener, AFailingOpenerIsReportedNotFatal) {
  openerSucceeds = false;
  EXPECT_FALSE(Application::OpenURL("https://example.org"));
  // The address did arrive once, so the false result comes from the opener and not from the
  // filter.
  EXPECT_EQ(opened, std::vector<std::string>{"https://example.org"});
}

TEST(Application, ReachableWhenANonLoopbackInterfaceIsUpWithAnAddress) {
  sockaddr_in v4{};
  v4.sin_family = AF_INET;
  sockaddr_in6 v6{};
  v6.sin6_family = AF_INET6;
  sockaddr link{};
  link.sa_family = AF_UNSPEC;

  struct Case {
    const char* Name;
    unsigned Flags;
    sockaddr* Address;
    bool Reachable;
  } cases[] = {
      {"lo", IFF_UP | IFF_LOOPBACK, reinterpret_cast<sockaddr*>(&v4), false},
      {"eth0 down", 0, reinterpret_cast<sockaddr*>(&v4), false},
      {"eth0 up, v4", IFF_UP, reinterpret_cast<sockaddr*>(&v4), true},
      {"wlan0 up, v6", IFF_UP, reinterpret_cast<sockaddr*>(&v6), true},
      {"eth0 up, no address", IFF_UP, nullptr, false},
      {"eth0 up, link layer only", IFF_UP, &link, false},
  };
  for (const auto& c : cases) {
    // The list is an up loopback followed by the case's entry, so the search must go past the
    // first element. The zeroed ifa_next of entry ends the list.
    ifaddrs loopback{};
    sockaddr_in loopbackAddress{};
    loopbackAddress.sin_family = AF_INET;
    loopback.ifa_flags = IFF_UP | IFF_LOOPBACK;
    loopback.ifa_addr = reinterpret_cast<sockaddr*>(&loopbackAddress);
    ifaddrs entry{};
    entry.ifa_flags = c.Flags;
    entry.ifa_addr = c.Address;
    loopback.ifa_next = &entry;
    EXPECT_EQ(Application::AnyInterfaceReachable(&loopback), c.Reachable) << c.Name;
  }
  EXPECT_FALSE(Application::AnyInterfaceReachable(nullptr));
}
