#include "partners/partners.h"

#include "app/registry.h"

namespace partners {

catalogue::EditField PartnerBox(const char* name, const char* label, const char* column, int maxLength,
                                int enter, catalogue::FieldKind kind) {
    catalogue::EditField f;
    f.name = QString::fromUtf8(name);
    f.label = QString::fromUtf8(label);
    f.column = QString::fromUtf8(column);
    f.maxLength = maxLength;
    f.enter = enter;
    f.kind = kind;
    return f;
}

void RegisterPartnerWindows() {
    const struct {
        const char* command;
        const catalogue::ListSpec& (*spec)();
    } lists[] = {
        {"menugy", &SupplierListSpec},
        {"menukh", &CustomerListSpec},
        {"menuywy", &SalespersonListSpec},
        {"menuck", &WarehouseListSpec},
    };
    for (const auto& l : lists) {
        auto spec = l.spec;
        app::RegisterWindow(QString::fromUtf8(l.command),
                            {[spec](QWidget* parent) -> QWidget* {
                                 return catalogue::MakeListWindow(spec(), parent);
                             },
                             true,
                             [](QWidget* window, const app::SqlText& sql) {
                                 if (auto* list = qobject_cast<catalogue::ListWindow*>(window))
                                     list->txtSQL = sql;
                             }});
    }
}

}  // namespace partners
