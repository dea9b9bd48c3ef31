/*
 * Builds the window in two passes over one static table of six topics. The first makes a heading
 * and a bare label for each row; the second looks each label up by its object name and gives it
 * its row's address and topic. The link name is what ties a table row, a widget and an entry of
 * loadOrder together, so the three must agree.
 */
#include "resourcesform.h"

#include "infolabel.h"
#include "platform/fonts.h"
#include "platform/geometry.h"
#include "platform/openlink.h"
#include "shell/settings.h"

#include <QLabel>
#include <algorithm>

namespace ionora {

const std::array<ResourcesForm::Topic, 6>& ResourcesForm::topics()
{
    // Built on the first call and shared after that, so iterators taken from separate calls belong
    // to the same array.
    static const std::array<Topic, 6> table = {{
        {QStringLiteral("1. Chemical  Valence"), 1320, 1800, QStringLiteral("Label5"), 1680, 2280,
         settings::valenceAddress},
        {QStringLiteral("2. Chemical Formula"), 1320, 2760, QStringLiteral("Label4"), 1680, 3240,
         settings::formulaAddress},
        {QStringLiteral("3. Chemical Bonds"), 1200, 3840, QStringLiteral("Label6"), 1560, 4440,
         settings::bondsAddress},
        {QStringLiteral("4. Chemical Radicals"), 1200, 5160, QStringLiteral("Label3"), 1560, 5520,
         settings::radicalCardsAddress},
        {QStringLiteral("5. Radicals and Chemical Symbols"), 1200, 6480, QStringLiteral("Label7"),
         1440, 6960, settings::radicalQuizAddress},
        {QStringLiteral("6. Periodic Table"), 1200, 7560, QStringLiteral("lbllink"), 1560, 8160,
         settings::periodicTableAddress},
    }};
    return table;
}

namespace {

// The order in which the load makes the link labels.
const std::array<QLatin1StringView, 6> loadOrder = {
    QLatin1StringView("lbllink"), QLatin1StringView("Label3"), QLatin1StringView("Label5"),
    QLatin1StringView("Label4"),  QLatin1StringView("Label6"), QLatin1StringView("Label7"),
};

// Given a width but no height, addInfoLabel wraps a heading at this width and takes the height
// from the text's ink.
constexpr int headingWidth = 8295; // twips

} // namespace

ResourcesForm::ResourcesForm(Shell& shell)
    : ChildForm(shell, QStringLiteral("Form5"), QStringLiteral("Resources"), Frame::NoControlBox,
                Opening::Normal)
{
    setBackground(this, Qt::white);
    addInfoLabel(this, QStringLiteral("Label1(0)"), sansFont(18, true), {3600, 600},
                 QStringLiteral("Resources"));
    // Index 0 is the title above, so the topic headings count from 1.
    int index = 1;
    for (const Topic& topic : topics()) {
        addInfoLabel(this, QStringLiteral("Label1(%1)").arg(index++), sansFont(12, true),
                     {topic.headingLeft, topic.headingTop, headingWidth}, topic.heading);
        // The label has just a name, a font and a place until the second pass makes it a link.
        auto* link = new QLabel(this);
        link->setObjectName(topic.link);
        link->setFont(sansFont(12, true));
        link->move(twips(topic.linkLeft), twips(topic.linkTop));
    }
    addMenuCommand(QStringLiteral("mnuExit"), QStringLiteral("Exit"), [this] { closeForm(); });

    for (QLatin1StringView name : loadOrder) {
        // Every name in loadOrder is the link of a table row and of a label made above, so both
        // lookups are used without a test. A renamed link has to change in both places.
        const auto topic = std::find_if(topics().begin(), topics().end(),
                                        [name](const Topic& t) { return t.link == name; });
        auto* link = findChild<QLabel*>(name);
        makeLinkLabel(link, topic->address, LinkBackground::White);
        // Drops the number before the first full stop and closes up doubled spaces: "1. Chemical
        // Valence" becomes "Chemical Valence".
        setLinkTopic(link, topic->heading.section(QLatin1Char('.'), 1).simplified());
    }
}

// The window first opens just large enough for its headings and links.
QSize ResourcesForm::sizeHint() const
{
    return controlsExtent(this);
}

} // namespace ionora
