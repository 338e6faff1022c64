#pragma once
// What the game asks of the page it runs in (browser build only; elsewhere these do nothing and say so).
#include <span>
#include <string_view>

namespace engine {

class WebPage {
 public:
  // Offers bytes to the player as a downloaded file (the browser's own download, into its downloads
  // folder or the phone's files). False when the page cannot (not a browser, no document).
  static bool OfferDownload(std::string_view _fileName, std::string_view _mimeType, std::span<const unsigned char> _bytes);
};

}  // namespace engine
