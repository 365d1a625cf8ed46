#include "partners/partners.h"

#include "app/registry.h"

namespace partners {

catalogue::EditField PartnerBox(const char* name, const char* label, const char* column, int maxLength,
                                int enter, catalogue::FieldKind kind) {
    catalogue::EditField f = catalogue::MakeField(name, label, column, maxLength, enter);
    f.kind = kind;
    return f;
}

void RegisterPartnerWindows() {
    app::RegisterWindow(QStringLiteral("menugy"), catalogue::ListCommand(&SupplierListConfig));
    app::RegisterWindow(QStringLiteral("menukh"), catalogue::ListCommand(&CustomerListConfig));
    app::RegisterWindow(QStringLiteral("menuywy"), catalogue::ListCommand(&SalespersonListConfig));
    app::RegisterWindow(QStringLiteral("menuck"), catalogue::ListCommand(&WarehouseListConfig));
}

}  // namespace partners
