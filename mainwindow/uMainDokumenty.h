#pragma once

// The document register's editor steps.

class TfMain;
struct TrecordEditor;

extern const TrecordEditor DocumentEditor;

// LoadDocumentDialog fills the dialog from the current row of the list (also for Preview and Print).
void LoadDocumentDialog(TfMain& Main);
void AddDocument(TfMain& Main);
void EditDocument(TfMain& Main);
