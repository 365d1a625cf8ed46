// A name read from a typed code, for the box beside the code. A read that
// fails is no unknown code: the name is empty, the failure is told once while
// it lasts and kept, so that the confirmation reads again and, still failing,
// names the failed read instead of refusing the code as unknown.
#pragma once

#include <QString>
#include <QStringList>

class QWidget;

namespace forms {

// A warehouse's name by its code.
inline const QString kWarehouseNameSelect = QStringLiteral("select ckmc from dm_ck where ckbh=?");

class NameLookup {
public:
    // select: one '?' for the trimmed code; the fields of its first row are the name(s).
    explicit NameLookup(QString select) : select_(std::move(select)) {}

    // The fields of the code's first row into *fields (empty when there is
    // none). False when the read failed: *fields is then empty and, unless
    // warnParent is null or the last read failed too, the failure is told.
    bool Read(const QString& code, QStringList* fields, QWidget* warnParent);
    // Whether the last read failed, and its status: a confirmation reads
    // again first, and names this failure when it still cannot read.
    bool Failed() const { return !failure_.isEmpty(); }
    const QString& Failure() const { return failure_; }

private:
    QString select_;
    QString failure_;   // the status of the last read, when it failed
};

}  // namespace forms
