/*
 * Gives Enter its meaning in a dialog: a focused button is clicked, another focused control
 * receives a synthetic Tab press, and without a focused control the key is simply swallowed.
 */
#include "gelirgider/GGFormOrtak.h"

#include <QAbstractButton>
#include <QCoreApplication>
#include <QDialog>
#include <QKeyEvent>

bool fnk_GGEnterTusu(QDialog& form, QKeyEvent* event)
{
    if (event->key() != Qt::Key_Return && event->key() != Qt::Key_Enter)
        return false;
    QWidget* odak = form.focusWidget();
    if (auto* b = qobject_cast<QAbstractButton*>(odak)) {
        b->click();
    } else if (odak) {
        // As Tab would: the next control of the tab order.
        QKeyEvent tab(QEvent::KeyPress, Qt::Key_Tab, Qt::NoModifier);
        QCoreApplication::sendEvent(odak, &tab);
    }
    return true;
}
