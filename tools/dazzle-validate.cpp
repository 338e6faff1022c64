// dazzle-validate: checks the authored content and the bake; prints every fault as file:line: message.
//   dazzle-validate --content DIR [--baked DIR] [--stamp FILE]
#include <cstdio>
#include <fstream>

#include "tools/validate/Validator.h"

int main(int _argc, char** _argv) {
  tools::ValidateOptions options;
  std::string stamp;
  for (int i = 1; i + 1 < _argc; i += 2) {
    std::string a = _argv[i];
    if (a == "--content") options.Content = _argv[i + 1];
    else if (a == "--baked") options.Baked = _argv[i + 1];
    else if (a == "--stamp") stamp = _argv[i + 1];
    else {
      std::fprintf(stderr, "dazzle-validate: unknown option %s\n", a.c_str());
      return 2;
    }
  }
  if (options.Content.empty()) {
    std::fprintf(stderr, "usage: dazzle-validate --content DIR [--baked DIR] [--stamp FILE]\n");
    return 2;
  }
  auto faults = tools::Validate(options);
  for (auto& fault : faults) std::fprintf(stderr, "%s\n", fault.c_str());
  if (!faults.empty()) {
    std::fprintf(stderr, "dazzle-validate: %zu fault(s)\n", faults.size());
    return 1;
  }
  if (!stamp.empty()) std::ofstream(stamp, std::ios::trunc) << "valid\n";
  return 0;
}
