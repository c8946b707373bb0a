#pragma once

#include <string_view>

namespace engine::detail {

// The name statements use for the order below (the tables themselves compare texts as bytes).
inline constexpr char PolishCollationName[] = "POLISH";

// Polish alphabetical order of two UTF-8 texts without regard to case; texts equal as Polish are ordered by
// their bytes, so only equal texts compare equal. Texts of ASCII and the Polish letters are compared from a
// table of weights taken from the collator at start; any other text goes through the collator.
int polishCompare(std::string_view a, std::string_view b);

// The same order through the collator alone, for every text: what polishCompare must agree with.
int collatorCompare(std::string_view a, std::string_view b);

} // namespace engine::detail
