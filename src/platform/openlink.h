#pragma once

#include <QString>

class QLabel;

namespace ionora {

// Opens a web address (or a document given by its path) in the program the desktop
// associates with it. The text goes to the desktop exactly as it stands; whether it
// could be opened is neither examined nor reported, and the call returns at once.
void OpenLink(const QString& text);

// Whether a link label takes a white background or keeps the one of its window's
// layout.
enum class LinkBackground { AsLaidOut, White };

// Makes a label a link label: it takes the size of its text on one line, shows the
// address in blue, underlined, and a click on it (a left press and release on the
// label) opens the text it shows at that moment with OpenLink. The pointer over it is
// the pointing hand, and assistive tools announce it as a link whose press action opens
// it. From the keyboard, Tab reaches it, a focus frame shows it has the focus, and
// Enter or Space opens it; a click gives it no focus.
void makeLinkLabel(QLabel* label, const QString& address,
                   LinkBackground background = LinkBackground::AsLaidOut);

// Gives a link label another address; the label keeps fitting its text.
void setLinkText(QLabel* label, const QString& address);

// What the link opens, in words ("Chemical Bonds"): a screen reader names the link by
// its topic first and its address after it ("Chemical Bonds, https://..."). Nothing
// that is shown changes.
void setLinkTopic(QLabel* label, const QString& topic);

// Whether the label was made a link label.
bool isLinkLabel(const QLabel* label);

} // namespace ionora
