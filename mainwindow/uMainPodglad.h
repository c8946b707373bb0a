#pragma once

// Preview and printout of the current record: the register's own editor filled from the current row of
// its list, shown read-only, or turned into the title and labelled lines of the record printout.

#include <QString>

class TfMain;
struct Tregister;

// The record printout of a register whose editor has been filled from the current row: the translated
// title and the lines (label, a blank and the value), joined by a lone carriage return. Empty title and
// text for a register without a printout.
struct TrecordPrintout {
    QString Title;
    QString Text;
};
TrecordPrintout RecordPrintout(const TfMain& Main, const Tregister& Register);
