#include "tools/sheets/Packer.h"

#include <algorithm>
#include <climits>

namespace tools {

bool Packer::Find(const Skyline& _sky, int _w, int _h, int& _x, int& _y, size_t& _at) const {
  int bestTop = INT_MAX, bestX = INT_MAX;
  bool found = false;
  for (size_t i = 0; i < _sky.size(); ++i) {
    int x = _sky[i].X;
    if (x + _w > binWidth) break;
    // The rectangle rests on the highest segment it spans.
    int y = 0, covered = 0;
    for (size_t j = i; j < _sky.size() && covered < _w; ++j) {
      y = std::max(y, _sky[j].Y);
      covered = _sky[j].X + _sky[j].Width - x;
    }
    if (y + _h > binHeight) continue;
    if (y + _h < bestTop || (y + _h == bestTop && x < bestX)) {
      bestTop = y + _h;
      bestX = x;
      _x = x;
      _y = y;
      _at = i;
      found = true;
    }
  }
  return found;
}

void Packer::Place(Skyline& _sky, size_t _at, int _x, int _y, int _w, int _h) {
  Segment top{_x, _y + _h, _w};
  int right = _x + _w;
  // Drop or shorten the segments the new top covers.
  size_t i = _at;
  while (i < _sky.size() && _sky[i].X < right) {
    int segRight = _sky[i].X + _sky[i].Width;
    if (segRight <= right) {
      _sky.erase(_sky.begin() + long(i));
    } else {
      _sky[i].Width = segRight - right;
      _sky[i].X = right;
      break;
    }
  }
  _sky.insert(_sky.begin() + long(_at), top);
  // Merge neighbours of equal height so the skyline stays short.
  for (size_t k = 0; k + 1 < _sky.size();) {
    if (_sky[k].Y == _sky[k + 1].Y) {
      _sky[k].Width += _sky[k + 1].Width;
      _sky.erase(_sky.begin() + long(k) + 1);
    } else {
      ++k;
    }
  }
}

std::vector<PackedRect> Packer::Pack(const std::vector<std::pair<int, int>>& _sizes) {
  std::vector<PackedRect> out(_sizes.size());
  for (size_t r = 0; r < _sizes.size(); ++r) {
    // Padding goes right and below each rectangle; the bin keeps the same allowance at its far edges so
    // the last column and row need no padding of their own.
    int w = _sizes[r].first + padding, h = _sizes[r].second + padding;
    if (_sizes[r].first > binWidth || _sizes[r].second > binHeight) continue;
    bool placed = false;
    for (size_t b = 0; b <= bins.size() && !placed; ++b) {
      if (b == bins.size()) bins.push_back(Skyline{{0, 0, binWidth + padding}});
      int x = 0, y = 0;
      size_t at = 0;
      // Search with the allowance so a rectangle may end exactly at the bin's edge.
      binWidth += padding;
      binHeight += padding;
      bool ok = Find(bins[b], w, h, x, y, at);
      binWidth -= padding;
      binHeight -= padding;
      if (ok) {
        Place(bins[b], at, x, y, w, h);
        out[r] = {int(b), x, y};
        placed = true;
      }
    }
  }
  return out;
}

}  // namespace tools
