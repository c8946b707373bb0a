#pragma once

// The equipment register's editor steps.

class TfMain;
struct TrecordEditor;

extern const TrecordEditor EquipmentEditor;
