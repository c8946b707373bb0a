#pragma once

// A company of 100,000 costs and the other registers in proportion, as a large fleet keeps them, for the
// benchmarks that measure what a person waits for over much data.

#include "support/Figures.h"

#include <QString>

namespace LargeCompany {

// A small company in the quick mode.
inline int Costs() {
    return Figures::Sized(100000);
}
inline int RoadCards() {
    return Figures::Sized(15000);
}
inline constexpr int Vehicles = 120;
inline constexpr int Persons = 200;

// Writes the company's tables into folder (created when missing): the standard dictionaries, the account
// ADMIN with adminPassword and the rows, the other registers in proportion to costs; every file keyed with
// password.
void Write(const QString& folder, const QString& password, const QString& adminPassword, int costs = Costs());

} // namespace LargeCompany
