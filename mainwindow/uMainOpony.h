#pragma once

// The tyre register's editor steps: the tyre dialog from its defaults or the cost just saved, and the
// follow-on into the costs.

class TfMain;
struct TrecordEditor;

extern const TrecordEditor TyreEditor;
