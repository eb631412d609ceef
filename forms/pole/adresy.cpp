#include "adresy.h"

#include "hostitel.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QUrl>
#include <QWidget>

namespace {

// Runs its action on a left click released over the control it watches, and on Space
// when the control has the focus, as a button is pressed from the keyboard (Enter stays
// the dialog's default button); it belongs to that control and goes with it.
class FilterKliknutia : public QObject {
public:
    FilterKliknutia(QWidget& ovladac, std::function<void()> akcia)
        : QObject(&ovladac), ovladac_(ovladac), akcia_(std::move(akcia)) {
        ovladac.installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* objekt, QEvent* udalost) override {
        if (udalost->type() == QEvent::MouseButtonRelease) {
            const auto* mys = static_cast<QMouseEvent*>(udalost);
            if (mys->button() == Qt::LeftButton &&
                ovladac_.rect().contains(mys->position().toPoint()))
                akcia_();
        }
        if (udalost->type() == QEvent::KeyPress) {
            const auto* klaves = static_cast<QKeyEvent*>(udalost);
            if (klaves->key() == Qt::Key_Space && klaves->modifiers() == Qt::NoModifier &&
                !klaves->isAutoRepeat()) {
                akcia_();
                return true;
            }
        }
        return QObject::eventFilter(objekt, udalost);
    }

private:
    QWidget& ovladac_;
    std::function<void()> akcia_;
};

} // namespace

void OtvorStrankuVyrobcu(Hostitel& hostitel, QWidget* rodic, const QString& adresa) {
    if (!hostitel.OtvorAdresu(QUrl(adresa)))
        hostitel.Chyba(rodic, QStringLiteral("Nastala chyba "));
}

void NastavOdkaz(QWidget& ovladac, std::function<void()> priKliknuti) {
    QPalette paleta = ovladac.palette();
    paleta.setColor(QPalette::WindowText, Qt::blue);
    paleta.setColor(QPalette::Text, Qt::blue);
    ovladac.setPalette(paleta);
    QFont pismo = ovladac.font();
    pismo.setUnderline(true);
    ovladac.setFont(pismo);
    ovladac.setCursor(Qt::PointingHandCursor);
    new FilterKliknutia(ovladac, std::move(priKliknuti));
}
