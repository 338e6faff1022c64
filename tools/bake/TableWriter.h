#pragma once
// Writes the tables that follow from the art, for an author to review and commit: the particle position
// table of every layer whose items sit in different places (a short dress bursts at the knees, a gown at
// the hem), and the transparency tables (closed coats fade more than open jackets, hats more than
// bands). The validator checks the committed particle tables against the art.
#include <filesystem>
#include <string>
#include <vector>

#include "tools/common/ItemConfig.h"

namespace tools {

// The text of "Particles <Category>" for an entry, or empty when its art has no position table.
std::string ParticleTableText(const ItemConfig& _item);
// The text of "Transparency Table <_table>" over all entries.
std::string TransparencyTableText(const std::vector<ItemConfig>& _items, int _table);
// Writes both kinds under <_content>/tables; returns the files written.
std::vector<std::string> WriteTables(const std::filesystem::path& _content, const std::vector<ItemConfig>& _items);

}  // namespace tools
