#pragma once

#include <QString>

namespace report {

// The engine's own interface texts. Each is looked up as number translationFirstId + its value, with the
// Polish text of Texts.cpp as the default, so a translation table can replace it.
enum class Text {
    PreviewCaption,
    WholePage,
    PageWidth,
    Zoom100,
    ZoomIn,
    ZoomOut,
    FirstPage,
    PriorPage,
    NextPage,
    LastPage,
    PageCount, // "of %1" after the page number field
    Find,
    FindNext,
    NotFound,
    Print,
    Save,
    Load,
    Help,
    Close,
    HelpText,
    FileFilter,
    ErrorCaption,
    InformationCaption,
    // Refusals and failures; %1 is the file.
    CannotRead,
    NotJson,
    Missing,
    UnknownKey,
    WrongType,
    UnknownValue,
    UnknownVersion,
    UnknownDataSet,
    OutsideBand,
    OutsidePage,
    BandTooTall,
    MarginsTooWide,
    OnlyOnce,
    PreparationFailed,
    ColumnsTooWide,
    TooManyPages,
    NotPreparedReport,
    CannotWrite,
    CannotPrint,
};

QString text(Text id);

} // namespace report
