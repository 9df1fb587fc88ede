#include "sessions/colour_options.h"

#include <QPainter>
#include <QRadioButton>

#include <array>

namespace velumo {
namespace {

struct Colour {
    const char* name;
    qint64 stored;
};

struct ColourGroup {
    const char* controls;
    const char* title;
    const char* parameter;
    QPalette::ColorRole systemRole;
    std::array<Colour, 5> colours;
};

constexpr qint64 systemTextColour = -2147483630;

constexpr ColourGroup textColours{"Option1",
                                  "Text",
                                  "GCOLOR",
                                  QPalette::ButtonText,
                                  {{{"Black", systemTextColour},
                                    {"Green", 0x008000},
                                    {"Red", 0x0000FF},
                                    {"Blue", 0xC00000},
                                    {"Maroon", 0x800080}}}};

constexpr ColourGroup backgrounds{"Option2",
                                  "Background",
                                  "bcolor",
                                  QPalette::Base,
                                  {{{"White", 0xFFFFFF},
                                    {"Light Green", 0xF2FFF0},
                                    {"Pink", 0xF4F7FF},
                                    {"Light Blue", 0xF5F4DC},
                                    {"Light Yellow", 0xE3FBFF}}}};

QIcon swatch(const QColor& colour)
{
    QPixmap square(32, 32);
    square.fill(Qt::gray);
    QPainter(&square).fillRect(square.rect().adjusted(2, 2, -2, -2), colour);
    return square;
}

QWidget* options(const Desktop& desktop, const ColourGroup& group)
{
    AppState& state = desktop.state;
    QVBoxLayout* list = column({label(group.title)});
    int index = 0;
    for (const Colour& colour : group.colours) {
        auto* option = named<QRadioButton>(element(group.controls, index++), colour.name);
        option->setToolTip(QString("%1 %2 Color").arg(colour.name, group.title));
        option->setIcon(swatch(colourFromStored(colour.stored, group.systemRole)));
        option->setChecked(state.parameter(group.parameter) == colour.stored);
        connectGuarded(desktop.prompts, option, &QRadioButton::clicked, option, [&state, &group, &colour] {
            state.setParameters({{group.parameter, colour.stored}});
        });
        list->addWidget(option);
    }
    list->addStretch();
    return panel({}, list);
}

} // namespace

QGroupBox* colourOptions(const Desktop& desktop)
{
    return frame("Frame4", "Colors", row({options(desktop, textColours), options(desktop, backgrounds)}));
}

} // namespace velumo
