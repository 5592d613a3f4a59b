#pragma once
// The scheduler's rows of one kind ("AJANDA" or "RANDEVU") in the shared agenda table, on the
// shared connection. Every company's and period's rows show (the table is shared); every change is
// written at once, in one transaction.
//
// Invariants: a written row carries its kind, the company-period prefix of the session and a
// new random id (1..1000000); a new row also the session's company and period ids as text;
// removing a pattern removes its changed occurrences; a failed change leaves the table and the
// events' ids as they were.
#include "platform/ui/takvim/TakvimDepo.h"

#include <QHash>
#include <QString>
#include <QVariantList>

#include <functional>

class AjandaDeposu : public takvim::SatirDeposu {
public:
    explicit AjandaDeposu(QString tur);

    bool satirOku(qint64 id, takvim::Olay& out, QString& hata) override;
    // [bas, bit), an hour from `bas` when `bit` does not lie after it; the kind and the prefix set.
    takvim::Olay yeniOlay(const QDateTime& bas, const QDateTime& bit) override;
    bool hatirlatmalar(const QDateTime& simdi, std::vector<takvim::Olay>& out, QString& hata) override;
    // The scheduler's steps, each in one transaction with the rows it reads first: no other
    // workstation's change slips between the read and the write.
    bool kaydet(takvim::Olay& olay, QString& hata) override;
    bool tasi(const takvim::Olay& gorunen, const QDateTime& bas, const QDateTime& bit, QString& hata) override;
    bool sil(const takvim::Olay& gorunen, bool seri, QString& hata) override;

protected:
    bool satirlariOku(
        const QDateTime& bas, const QDateTime& bit, std::vector<takvim::Olay>& out, QString& hata) override;
    bool degisenTekrarlariOku(qint64 desenId, std::vector<takvim::Olay>& out, QString& hata) override;
    bool uygula(takvim::Degisiklik& d, QString& hata) override;

private:
    // Sets what every written row carries: the kind, the prefix, a new random id.
    void yazilacakHazirla(takvim::Olay& o) const;
    bool birIslemde(QString& hata, const std::function<bool()>& adim);

    // The writing statements, translated once for the table and database kind they were made for;
    // an update by the set of columns it writes (bits in fnk_YazilanKolonlar's order).
    struct Yazim {
        QString anahtar, ekle, sil, degisenleriSil;
        QHash<quint32, QString> guncelle;
    };
    Yazim& yazim();
    const QString& guncelleSql(quint32 kolonlar);

    QString m_tur;
    Yazim m_yazim;
    bool m_islemde = false;
    // The stored values of the rows a step read in its transaction, by id: its update writes only
    // the columns that changed (a move leaves the kind's and the person's indices alone).
    QHash<qint64, QVariantList> m_okunan;
};
