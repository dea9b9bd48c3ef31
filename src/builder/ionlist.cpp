/*
 * Builds and drives a framed column of rows, each pairing an option button with a picture box. The
 * constructor creates the widgets once, and filling or hiding rows afterwards only changes what
 * they show. A row's code is kept in its picture box, while the button group uses the row number
 * as the button's id, so a chosen id leads straight to the code. Row arguments index fixed arrays
 * unchecked and must lie from 0 to ListRows - 1.
 */
#include "ionlist.h"

#include "platform/fonts.h"
#include "platform/geometry.h"
#include "platform/picturebox.h"

#include <QButtonGroup>
#include <QGroupBox>
#include <QRadioButton>

namespace ionora {

namespace {

// Twips, measured inside the frame: a picture ends at 600 + 1850 = 2450, within the width of 2655.
constexpr int listWidth = 2655;
constexpr int optionLeft = 120;
constexpr int optionHeight = 255;
constexpr int pictureLeft = 600;
constexpr int pictureWidth = 1850;
constexpr int pictureHeight = 540;

} // namespace

QString memberName(const QString& array, int index)
{
    return QStringLiteral("%1(%2)").arg(array).arg(index);
}

IonList::IonList(QWidget* form, const Names& names, const QString& caption, const QColor& colour,
                 int left, int top, const RowLayout& rows)
    : m_frame(new QGroupBox(caption, form))
    , m_group(new QButtonGroup(m_frame))
{
    m_frame->setObjectName(names.frame);
    m_frame->setFont(sansFont(12, true));
    setTextColour(m_frame, colour);
    // The height starts at 0, so the rows stay cut off until setHeight gives the frame one.
    placeTwips(m_frame, left, top, listWidth, 0);

    for (int row = 0; row < ListRows; ++row) {
        auto* option = new QRadioButton(m_frame);
        option->setObjectName(memberName(names.option, row));
        option->setFont(sansFont(12));
        placeTwips(option, optionLeft, rows.optionTops[row], rows.optionWidths[row], optionHeight);
        m_group->addButton(option, row);
        m_options[row] = option;

        auto* picture = new PictureBox(m_frame);
        picture->setObjectName(memberName(names.picture, row));
        placeTwips(picture, pictureLeft, rows.pictureTops[row], pictureWidth, pictureHeight);
        m_pictures[row] = picture;
    }
}

void IonList::fillRow(int row, const QString& picturePath, const QString& code,
                      const QString& ionText)
{
    m_pictures[row]->loadPicture(picturePath);
    m_pictures[row]->setCode(code);
    m_pictures[row]->setShownText(ionText);
    m_pictures[row]->show();
    m_options[row]->setAccessibleName(ionText);
    m_options[row]->show();
}

void IonList::clearPictures()
{
    for (PictureBox* picture : m_pictures)
        picture->clearPicture();
}

// The hidden rows keep their code and checked state; a first of ListRows or more hides nothing.
void IonList::hideRowsFrom(int first)
{
    for (int row = first; row < ListRows; ++row) {
        m_options[row]->hide();
        m_options[row]->setAccessibleName(QString());
        m_pictures[row]->hide();
    }
}

void IonList::setHeight(int heightTwips)
{
    // The width is already in pixels, so only the height is converted.
    m_frame->resize(m_frame->width(), twips(heightTwips));
}

void IonList::choose(int row)
{
    m_options[row]->setChecked(true);
}

QString IonList::code(int row) const
{
    return m_pictures[row]->code();
}

} // namespace ionora
