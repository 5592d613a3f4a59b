#pragma once
// The settings of the integrator's SOAP services, section "EDonusum" of the program's main
// settings file. Every default is neutral: the values of a real integrator come from the file.
#include <QString>

struct TSoapAyarlari {
    int zamanAsimiMs = 60000; // transfer time-out of one HTTP exchange
    QString caDosyasi; // PEM file with extra trusted certificates; empty: the system's only

    // The fixed namespaces of the integrator's service description.
    QString servisNamespace;
    QString ortakSemaNamespace; // the integrator's common schema
    QString gibEFaturaNamespace; // the tax authority's e-invoice namespace

    // Request header texts.
    QString uygulamaAdi;
    QString yapimciSirketAdi;
    QString yapimciAlanAdi;
    QString entegratorAlanAdi;
    QString entegratorBaglayiciAdi; // the integrator's sample connector, status and list calls
    QString entegratorKanalAdi;
    QString entegratorPcAdi;

    // Service and port names looked up in the service description.
    QString eFaturaServisAdi;
    QString eFaturaPortAdi;
    QString eIrsaliyeServisAdi;
    QString eIrsaliyePortAdi;
};

// Reads the section afresh (writes nothing); without a settings file every value is its default.
TSoapAyarlari fnk_SoapAyarlari();
