/*
 * Builds the partner dialog boxes on top of forms::MakeField with a chosen kind, and hands the
 * registration of the four partner list windows, by command name, to a static
 * app::ModuleRegistration.
 */
#include "partners/partners.h"

#include "app/registry.h"

namespace partners {

forms::EditField PartnerBox(const char* name, const char* label, const char* column, int maxLength,
                                int enter, forms::FieldKind kind) {
    forms::EditField f = forms::MakeField(name, label, column, maxLength, enter);
    f.kind = kind;
    return f;
}

void RegisterPartnerWindows() {
    app::RegisterWindow(QStringLiteral("menugy"), forms::ListCommand(&SupplierListConfig));
    app::RegisterWindow(QStringLiteral("menukh"), forms::ListCommand(&CustomerListConfig));
    app::RegisterWindow(QStringLiteral("menuywy"), forms::ListCommand(&SalespersonListConfig));
    app::RegisterWindow(QStringLiteral("menuck"), forms::ListCommand(&WarehouseListConfig));
}

// Built during static initialization; it is given RegisterPartnerWindows as a function pointer
// rather than calling the registry itself.
static const app::ModuleRegistration registration(&RegisterPartnerWindows);

}  // namespace partners
