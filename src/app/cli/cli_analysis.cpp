#include "app/cli/cli_analysis.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <QLocale>
#include <cmath>

namespace corvane {

QString limitsLine(const LimitVerdict& verdict) {
    return QStringLiteral("limits: ") + verdictDetail(verdict, QLocale::c());
}

QByteArray jsonWithAnalysis(const QByteArray& sweepJson, int averaged, const std::optional<LimitVerdict>& verdict) {
    QJsonObject o = QJsonDocument::fromJson(sweepJson).object();
    o.insert(QStringLiteral("averaged"), averaged);
    if (verdict) {
        QJsonObject limits{{QStringLiteral("pass"), verdict->passed()},
                           {QStringLiteral("tested"), verdict->testedPoints},
                           {QStringLiteral("failed"), verdict->failedPoints}};
        if (const std::optional<LimitFailure>& f = verdict->first) {
            limits.insert(
                QStringLiteral("first"),
                QJsonObject{{QStringLiteral("curve"), QLatin1String(limitCurve(f->curve).key)},
                            {QStringLiteral("freq"), f->fMHz},
                            // JSON has no NaN: a value that is not a number is null.
                            {QStringLiteral("value"), std::isfinite(f->value) ? QJsonValue(f->value) : QJsonValue()},
                            {QStringLiteral("limit"), f->limit},
                            {QStringLiteral("side"), f->upper ? QStringLiteral("upper") : QStringLiteral("lower")}});
        }
        o.insert(QStringLiteral("limits"), limits);
    }
    return QJsonDocument(o).toJson(QJsonDocument::Compact);
}

}  // namespace corvane
