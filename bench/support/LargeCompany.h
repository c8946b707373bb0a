#pragma once

// A company of 100,000 costs and the other registers in proportion, as a large fleet keeps them, for the
// benchmarks that measure what a person waits for over much data.

#include <QString>

namespace LargeCompany {

inline constexpr int Costs = 100000;
inline constexpr int Vehicles = 120;
inline constexpr int Persons = 200;
inline constexpr int RoadCards = 15000;

// Writes the company's tables into folder (created when missing): the standard dictionaries, the account
// ADMIN with adminPassword and the rows, the other registers in proportion to costs; every file keyed with
// password.
void Write(const QString& folder, const QString& password, const QString& adminPassword, int costs = Costs);

} // namespace LargeCompany
