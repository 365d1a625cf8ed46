/*
 * Reads the fields of a typed code's first row, keeping a failed read's status so the failure is
 * warned only once while reads keep failing.
 */
#include "forms/namelookup.h"

#include "app/seams.h"
#include "app/shared.h"
#include "app/textutil.h"

namespace forms {

bool NameLookup::Read(const QString& code, QStringList* fields, QWidget* warnParent) {
    fields->clear();
    QString status;
    app::ResultSetPtr rs = app::RunSql(app::SqlText(select_, {app::TrimBlanks(code)}), status);
    if (!rs) {
        // Checked before failure_ is overwritten, since Failed() must still report the previous
        // read.
        const bool told = Failed();
        failure_ = status;
        if (warnParent && !told) app::WarnReadFailed(status, warnParent);
        return false;
    }
    failure_.clear();
    if (rs->RecordCount() > 0)
        for (int i = 0; i < rs->FieldCount(); ++i) *fields << rs->TextAt(0, i);
    return true;
}

}  // namespace forms
