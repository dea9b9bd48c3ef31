/*
 * Builds a help screen of fixed texts on white, each label placed at layout coordinates in twips,
 * with a link among them and an Exit command in the menu. All the work is done in the constructor;
 * afterwards the form only answers for its preferred size. The maker's details and the notice come
 * from the settings, so a change there shows here without touching the layout.
 */
#include "helpform.h"

#include "infolabel.h"
#include "platform/fonts.h"
#include "platform/geometry.h"
#include "platform/openlink.h"
#include "shell/settings.h"

#include <QLabel>

namespace ionora {

HelpForm::HelpForm(Shell& shell)
    : ChildForm(shell, QStringLiteral("frmhelp"), QStringLiteral("Help 1 -- General Information"),
                Frame::NoControlBox, Opening::Maximized)
{
    const QFont formFont = sansFont(12, true);
    // The same face, size and weight as the form's font, with italics added; the maker's name and
    // address lines below use it.
    const QFont addressFont = [] {
        QFont font = sansFont(12, true);
        font.setItalic(true);
        return font;
    }();
    const QString company = settings::makerCompany;

    setFont(formFont);
    setBackground(this, Qt::white);
    addInfoLabel(this, QStringLiteral("Label2"), sansFont(13.5, true), {3000, 240},
                 QStringLiteral("General Information"));
    addInfoLabel(this, QStringLiteral("Label1"), formFont, {960, 1800, 6615, 735},
                 settings::helpFreeNotice);
    addInfoLabel(this, QStringLiteral("Label3"), formFont, {960, 2640},
                 QStringLiteral("2. Other software is available at:  "));
    // Made as a plain label rather than through addInfoLabel, because it is turned into a link
    // further down. It shares the vertical position 2640 with Label3 and starts at 5280, so it
    // continues that sentence on the same row.
    auto* link = new QLabel(this);
    link->setObjectName(QStringLiteral("lblLink"));
    link->setFont(formFont);
    link->move(twips(5280), twips(2640));
    setBackground(link, Qt::white); // the title-bar text colour of the layout
    addInfoLabel(this, QStringLiteral("Label4"), formFont, {960, 3120},
                 QStringLiteral("3. This program was designed by ") + company);
    addInfoLabel(this, QStringLiteral("Label5"), formFont, {960, 3600},
                 QStringLiteral("4. Direct all questions to:"));
    addInfoLabel(this, QStringLiteral("Label6"), addressFont, {2520, 4200}, company);
    addInfoLabel(this, QStringLiteral("Label7"), addressFont, {2520, 4560}, settings::makerStreet);
    addInfoLabel(this, QStringLiteral("Label8"), addressFont, {2520, 4920},
                 settings::makerCityLine);
    addInfoLabel(this, QStringLiteral("Label9"), addressFont, {2640, 5400},
                 settings::makerTelephone);
    // The frame is asked for without a control box, so this command gives the user a way to close
    // the form from within it.
    addMenuCommand(QStringLiteral("mnuExit"), QStringLiteral("Exit"), [this] { closeForm(); });

    makeLinkLabel(link, settings::makerCatalogueAddress);
    // The topic puts in words what the link leads to, as the label is otherwise set up from the
    // address alone.
    setLinkTopic(link, QStringLiteral("Other software from ") + company);
    readTextsOnArrival();
}

// Restored from maximized, the screen is as large as its texts.
QSize HelpForm::sizeHint() const
{
    // Worked out from the controls at each call, so a label moved or added in the constructor
    // needs no size changed here.
    return controlsExtent(this);
}

} // namespace ionora
