/*
 * Formats field text for display through a per-field descriptor held by the in-house dataset
 * classes. BuscarDescriptorCampo finds the descriptor through the field's dataset.
 * FormatearTextoCampo is bound as a field's text handler and uses that descriptor. It masks the
 * text or formats it by kind, then wraps it in prefix and suffix. For kind 1 it also rounds the
 * stored value through RedondearValorEditado.
 */
#include "framework/VariosCampos.h"

#include "framework/VariosMensajes.h"
#include "framework/VariosRutinas.h"
#include "framework/VariosSesion.h"
#include "framework/kxIBDataSet.h"
#include "framework/kxIBQuery.h"
#include "framework/kxMemoryTable.h"
#include "framework/kxRxMemoryData.h"
#include "platform/data/DisplayPass.h"
#include "platform/data/Formatting.h"

TkxCampo *BuscarDescriptorCampo(const data::Field *Campo) {
    if (!Campo)
        return nullptr;
    // The dataset's type decides which lookup is asked, and the first matching cast wins; a null
    // field or a field of any other dataset yields nullptr.
    QObject *ds = Campo->dataSet();
    if (auto *q = qobject_cast<TkxIBQuery *>(ds))
        return q->BuscarCampo(Campo);
    if (auto *t = qobject_cast<TkxIBDataSet *>(ds))
        return t->BuscarCampo(Campo);
    if (auto *m = qobject_cast<TkxRxMemoryData *>(ds))
        return m->BuscarCampo(Campo);
    if (auto *m = qobject_cast<TkxMemoryTable *>(ds))
        return m->BuscarCampo(Campo);
    return nullptr;
}

namespace {

// Kind 1 on a dataset being edited: the stored value is rounded to the
// descriptor's decimals. While a row is only being painted the write waits
// for the next post, so that displaying never changes the dataset.
void RedondearValorEditado(data::Field &Sender, const TkxCampo &Descriptor) {
    data::DataSet *ds = Sender.dataSet();
    const data::DataSetState s = ds->state();
    // Outside Edit, Insert and SetKey nothing is written, so browsing a row does not modify the
    // dataset.
    if (s != data::DataSetState::Edit && s != data::DataSetState::Insert && s != data::DataSetState::SetKey)
        return;
    if (Sender.isNull())
        return;
    const double Valor = Sender.asFloat();
    const double r = Redondear(Valor, Descriptor.Decimales);
    // An unchanged value is not written again: with two decimals 3.14159 would be stored as 3.14,
    // while 3.14 is left alone; read-only fields are never written.
    if (r == Valor || Sender.readOnly())
        return;
    if (data::DisplayPass::active())
        ds->deferFieldWrite(&Sender, r);
    else
        Sender.setValue(r);
}

} // namespace

void FormatearTextoCampo(data::Field &Sender, QString &Text, bool DisplayText) {
    Q_UNUSED(DisplayText);
    TkxCampo *Descriptor = BuscarDescriptorCampo(&Sender);
    // Without a descriptor, Text keeps whatever the field already produced.
    if (!Descriptor)
        return;
    // Below the user's access level the mask replaces the whole text, without prefix or suffix; an
    // inactive descriptor likewise shows the raw string unwrapped.
    if (Descriptor->Nivel < NivelAccesoUsuario) {
        Text = Descriptor->Mascara;
        return;
    }
    if (!Descriptor->Activo) {
        Text = Sender.asString();
        return;
    }
    QString T;
    switch (Descriptor->Tipo) {
    case 0:
    case 4:
    case 7:
        T = Sender.asString();
        break;
    case 1: {
        // A zero divisor counts as 1; with divisor 100 a stored 1234 is shown as 12.34 in the
        // descriptor's format.
        const double d = Descriptor->Divisor == 0.0 ? 1.0 : Descriptor->Divisor;
        T = data::formatFloat(Descriptor->Formato, Sender.asFloat() / d);
        try {
            RedondearValorEditado(Sender, *Descriptor);
        } catch (const ui::SilentAbort &) {
            throw;
        } catch (const std::exception &E) {
            MostrarExcepcion(E);
        }
        break;
    }
    case 2:
    case 3:
        T = data::formatFloat(Descriptor->Formato, Sender.asFloat());
        break;
    case 6: {
        Sender.setDisplayFormat(QStringLiteral("dd/mm/yyyy"));
        const QString Texto = Sender.plainText(true);
        if (!Texto.isEmpty()) {
            bool ok = false;
            const QDateTime Fecha = data::strToDateTime(Texto, &ok);
            if (ok) {
                // The date goes through FormatearFecha and is read back as d/M/yyyy; if that
                // fails, the parsed date itself is used. An empty or unparsable field leaves T
                // empty, so only prefix and suffix show.
                const QDate Dia = QDate::fromString(FormatearFecha(Fecha), QStringLiteral("d/M/yyyy"));
                T = (Dia.isValid() ? Dia : Fecha.date()).toString(data::shortDateFormat());
            }
        }
        break;
    }
    case 8:
        Sender.setDisplayFormat(QStringLiteral("dd/mm/yy hh:nn"));
        T = Sender.plainText(true);
        break;
    case 9:
        Sender.setDisplayFormat(QStringLiteral("hh:nn"));
        T = Sender.plainText(true);
        break;
    // Unknown kinds show only the prefix and the suffix.
    default:
        T.clear();
        break;
    }
    Text = Descriptor->Prefijo + T + Descriptor->Sufijo;
}
