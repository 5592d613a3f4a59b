#pragma once
// The print preview caught for the printing tests: no dialog, only what it would have shown.
#include "core/report/YazdirDizayn.h"
#include "core/ui/Dialogs.h"
#include "platform/report/PreviewDialog.h"
#include "platform/report/ReportTestSupport.h"

#include <QByteArray>
#include <QFileInfo>
#include <QString>
#include <QStringList>

#include <functional>

// A fixture part: after onizlemeYakala() every preview counts in onizlemeSayisi and leaves the
// report's PDF in `pdf` and its text in `metin`; `ekle` reads more from the report. The former
// preview comes back when the fixture goes.
class OnizlemeYakalayan {
protected:
    OnizlemeYakalayan() = default;
    ~OnizlemeYakalayan()
    {
        if (m_yakalandi)
            FrmYazdirDizayn().onizlemeGoster = m_onizleme;
    }
    OnizlemeYakalayan(const OnizlemeYakalayan&) = delete;
    OnizlemeYakalayan& operator=(const OnizlemeYakalayan&) = delete;

    void onizlemeYakala(std::function<void(report::Report&)> ekle = {})
    {
        TFrmYazdirDizayn& y = FrmYazdirDizayn();
        if (!m_yakalandi)
            m_onizleme = y.onizlemeGoster;
        m_yakalandi = true;
        y.onizlemeGoster = [this, ekle = std::move(ekle)](report::PreviewDialog&) {
            report::Report& r = FrmYazdirDizayn().frxReport1;
            ++onizlemeSayisi;
            pdf = r.pdf();
            metin = reporttest::pdfText(pdf);
            if (ekle)
                ekle(r);
        };
    }

    // After onizlemeYakala(): each preview's PDF save is asked for too (and cancelled); the file
    // name it proposed goes to `onerilenDosyalar`.
    void kayitOnerileriniYakala()
    {
        TFrmYazdirDizayn& y = FrmYazdirDizayn();
        y.onizlemeGoster = [this, once = y.onizlemeGoster](report::PreviewDialog& d) {
            once(d);
            Dialogs::ScriptedAnswers cevap;
            d.runExport(QStringLiteral("PDF Dosyası"));
            for (const Dialogs::Shown& s : cevap.shown())
                onerilenDosyalar << QFileInfo(s.proposed).fileName();
        };
    }

    int onizlemeSayisi = 0;
    QStringList onerilenDosyalar;
    QByteArray pdf;
    QString metin;

private:
    TFrmYazdirDizayn::OnizlemeGoster m_onizleme;
    bool m_yakalandi = false;
};
