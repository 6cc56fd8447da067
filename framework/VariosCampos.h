#pragma once

#include <QString>

namespace data {
class Field;
}
class TkxCampo;

// The display descriptor of Campo in whichever in-house dataset holds it
// (TkxIBQuery, TkxIBDataSet, TkxRxMemoryData, TkxMemoryTable); nullptr when none.
TkxCampo *BuscarDescriptorCampo(const data::Field *Campo);

// The OnGetText handler that shows a field through its display descriptor:
// masked below the descriptor's level, else formatted by its kind with prefix
// and suffix. Bind it as: Campo.OnGetText = FormatearTextoCampo;
void FormatearTextoCampo(data::Field &Sender, QString &Text, bool DisplayText);
