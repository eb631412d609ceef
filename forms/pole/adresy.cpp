/*
 * Turns a contact's web and e-mail text into addresses the desktop can open, and makes ordinary
 * widgets look and act as links. The two parsing functions only build a QUrl, empty when the text
 * is no link; opening is a separate step through Hostitel, which returns false on failure and is
 * then given the message to show. NastavOdkaz joins the look from UkazAkoOdkaz with a click filter
 * that the widget owns.
 */
#include "adresy.h"

#include "hostitel.h"

#include <QApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QRegularExpression>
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
    // A mouse release is passed on, so the control still handles it, while Space is consumed here.
    // A release outside the control runs nothing, so a press can be cancelled by dragging away.
    // Auto-repeat is skipped so that holding Space runs the action once.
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

QUrl OdkazNaStranku(const QString& text) {
    QString adresa = text.trimmed();
    if (!adresa.contains(QStringLiteral("://")))
        adresa.prepend(QStringLiteral("http://"));
    const QUrl odkaz(adresa, QUrl::StrictMode);
    const QString schema = odkaz.scheme().toLower();
    if (!odkaz.isValid() || odkaz.host().isEmpty() ||
        (schema != QStringLiteral("http") && schema != QStringLiteral("https")))
        return {};
    return odkaz;
}

QUrl OdkazNaEmail(const QString& text) {
    const QString adresa = text.trimmed();
    const qsizetype zavinac = adresa.lastIndexOf(u'@');
    // A missing @ gives -1 and a leading one 0, so one test covers both. In "jan@" it sits at 3,
    // the last index, so the domain is missing.
    if (zavinac <= 0 || zavinac == adresa.size() - 1 ||
        adresa.contains(QRegularExpression(QStringLiteral("[\\s<>\"?#]"))))
        return {};
    QUrl odkaz;
    odkaz.setScheme(QStringLiteral("mailto"));
    odkaz.setPath(adresa);
    return odkaz.isValid() ? odkaz : QUrl();
}

void OtvorOdkazKontaktu(Hostitel& hostitel, QWidget* rodic, const QUrl& odkaz) {
    if (!hostitel.OtvorAdresu(odkaz))
        hostitel.Chyba(
            rodic, QStringLiteral("Odkaz %1 sa nepodarilo otvoriť.").arg(odkaz.toDisplayString()));
}

void UkazAkoOdkaz(QWidget& ovladac, bool odkaz) {
    QPalette paleta = ovladac.palette();
    // The plain colour comes from the application, as the widget's own palette may still hold the
    // link's blue.
    const QColor farba = odkaz ? QColor(Qt::blue) : QApplication::palette().color(QPalette::Text);
    paleta.setColor(QPalette::WindowText, farba);
    paleta.setColor(QPalette::Text, farba);
    ovladac.setPalette(paleta);
    QFont pismo = ovladac.font();
    pismo.setUnderline(odkaz);
    ovladac.setFont(pismo);
    if (odkaz)
        ovladac.setCursor(Qt::PointingHandCursor);
    else
        ovladac.unsetCursor();
}

// Each call installs one more filter, so a second call on the same control would make a click run
// both actions.
void NastavOdkaz(QWidget& ovladac, std::function<void()> priKliknuti) {
    UkazAkoOdkaz(ovladac, true);
    new FilterKliknutia(ovladac, std::move(priKliknuti));
}
