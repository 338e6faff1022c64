// dazzle-bake: draws the game's art and sounds into the build's content folder.
//   dazzle-bake --content DIR --out DIR --fonts DIR [--threads N] [--only NAME[,NAME...]] [--stamp FILE]
//   dazzle-bake --content DIR --write-tables   (rewrites the particle and transparency tables from the art)
#include <cstdio>
#include <fstream>
#include <sstream>

#include "tools/bake/Baker.h"
#include "tools/bake/TableWriter.h"
#include "tools/common/Catalogue.h"
#include "tools/common/XmlFile.h"

int main(int _argc, char** _argv) {
  tools::BakeOptions options;
  std::string stamp;
  bool writeTables = false;
  for (int i = 1; i < _argc; ++i) {
    std::string a = _argv[i];
    auto value = [&]() -> std::string {
      if (i + 1 >= _argc) {
        std::fprintf(stderr, "dazzle-bake: %s needs a value\n", a.c_str());
        std::exit(2);
      }
      return _argv[++i];
    };
    if (a == "--content") options.Content = value();
    else if (a == "--out") options.Out = value();
    else if (a == "--fonts") options.Fonts = value();
    else if (a == "--threads") options.Threads = std::stoi(value());
    else if (a == "--stamp") stamp = value();
    else if (a == "--write-tables") writeTables = true;
    else if (a == "--only") {
      std::stringstream list(value());
      for (std::string part; std::getline(list, part, ',');)
        if (!part.empty()) options.Only.insert(part);
    } else {
      std::fprintf(stderr, "dazzle-bake: unknown option %s\n", a.c_str());
      return 2;
    }
  }
  if (writeTables && !options.Content.empty()) {
    try {
      auto catalogue = tools::Catalogue::Load(options.Content / "catalogue.xml");
      std::vector<tools::ItemConfig> items;
      for (auto& a : catalogue.Assets) {
        if (a.Type != "Config") continue;
        tools::XmlFile f(options.Content / a.File, "content/" + a.File);
        if (std::string(f.Root().name()) == "Item") items.push_back(tools::ItemConfig::Load(f, a.Address));
      }
      for (auto& file : tools::WriteTables(options.Content, items)) std::printf("%s\n", file.c_str());
    } catch (const std::exception& e) {
      std::fprintf(stderr, "%s\n", e.what());
      return 1;
    }
    return 0;
  }
  if (options.Content.empty() || options.Out.empty() || options.Fonts.empty()) {
    std::fprintf(stderr, "usage: dazzle-bake --content DIR --out DIR --fonts DIR [--threads N] [--only A,B] [--stamp FILE]\n");
    return 2;
  }
  try {
    auto r = tools::Bake(options);
    std::printf("dazzle-bake: %d sheets, %d sprites, %d sounds, %.1f MB in %.1f s\n", r.Sheets, r.Sprites, r.Sounds,
                double(r.Bytes) / 1e6, r.Seconds);
    // The stamp is touched on every successful bake so the build sees it as newer than its inputs.
    if (!stamp.empty()) std::ofstream(stamp, std::ios::trunc) << "baked\n";
  } catch (const std::exception& e) {
    std::fprintf(stderr, "%s\n", e.what());
    return 1;
  }
  return 0;
}
