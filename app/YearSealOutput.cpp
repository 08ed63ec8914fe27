/*
 * Renders one year seal, given its id and stored fields, either as an indented JSON object or as a
 * German plain-text block. In JSON every field is written, and the reopen time and reason are
 * added only when the seal is marked reopened. In text an empty journal head prints as "keines"
 * and the reason line is left out when the reason is empty.
 */
#include "app/YearSealOutput.h"

#include <QJsonDocument>
#include <QJsonObject>

namespace odolux {

std::string YearSealOutput(std::uint32_t sealId, const YearSealFields& seal, OutputFormat format) {
  if (format == OutputFormat::kJson) {
    QJsonObject o;
    // The id is widened to qint64 so that every uint32 value, including those above the int range,
    // keeps its value in the JSON number.
    o["id"] = static_cast<qint64>(sealId);
    o["year"] = seal.year;
    o["sealedAt"] = QString::fromStdString(seal.sealedAt);
    o["sha256"] = QString::fromStdString(seal.yearDigest);
    o["journalHead"] = QString::fromStdString(seal.journalHead);
    o["trips"] = seal.tripCount;
    o["receipts"] = seal.receiptCount;
    o["reason"] = QString::fromStdString(seal.reason);
    o["reopened"] = seal.reopened;
    if (seal.reopened) {
      o["reopenedAt"] = QString::fromStdString(seal.reopenedAt);
      o["reopenReason"] = QString::fromStdString(seal.reopenReason);
    }
    return QJsonDocument(o).toJson(QJsonDocument::Indented).toStdString();
  }
  std::string out =
      "Siegel " + std::to_string(sealId) + " des Jahres " + std::to_string(seal.year) + "\n" +
      "Abgeschlossen: " + seal.sealedAt + "\n" + "Fahrten: " + std::to_string(seal.tripCount) +
      ", Belege: " + std::to_string(seal.receiptCount) + "\n" + "SHA-256: " + seal.yearDigest +
      "\n" + "Änderungsprotokoll (letzter Eintrag): " +
      (seal.journalHead.empty() ? std::string("keines") : seal.journalHead) + "\n";
  // Unlike the JSON form, which always carries a "reason" key, the text drops this line when the
  // reason is empty.
  if (!seal.reason.empty()) out += "Begründung: " + seal.reason + "\n";
  if (seal.reopened) {
    out += "Wieder geöffnet: " + seal.reopenedAt + "\n" +
           "Begründung des Wiederöffnens: " + seal.reopenReason + "\n";
  }
  return out;
}

}  // namespace odolux
