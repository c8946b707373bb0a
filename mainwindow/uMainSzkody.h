#pragma once

// The damage register's editor steps: the damage dialog's defaults and the follow-on into the costs.

class TfMain;
struct TrecordEditor;

extern const TrecordEditor DamageEditor;
