/*
 * Builds the static look of a history row: the constructor places four one-wildcard texts, ties
 * each to its own member buffer and adds them to the container. The buffers start zeroed, so the
 * wildcards stay empty until a derived row writes them.
 */
#include "widgets/history_elementBase.h"

#include "kit/Color.h"
#include "texts/TextIds.h"

history_elementBase::history_elementBase()
{
    setWidth(320);
    setHeight(44);

    dateText.setPosition(2, 1, 110, 14);
    dateText.setTypedText(kit::TypedText(TextId::small_value));
    dateText.setColor(kit::Color::rgb(255, 255, 255));
    dateText.setWildcard(dateBuffer);
    dateText.setWrapping(false);
    dateText.setName("dateText");
    add(dateText);

    humidityText.setXY(233, 28);
    humidityText.setTypedText(kit::TypedText(TextId::history_humidity));
    humidityText.setColor(kit::Color::rgb(87, 126, 255));
    humidityText.setWildcard(humidityBuffer);
    humidityText.setWrapping(false);
    humidityText.setName("humidityText");
    add(humidityText);

    // The box ends at 281 + 39 = 320, flush with the row's right edge.
    temperatureText.setPosition(281, 28, 39, 14);
    temperatureText.setTypedText(kit::TypedText(TextId::history_celsius));
    temperatureText.setColor(kit::Color::rgb(250, 122, 122));
    temperatureText.setWildcard(temperatureBuffer);
    temperatureText.setWrapping(false);
    temperatureText.setName("temperatureText");
    add(temperatureText);

    // Starts at 112, where the date box ends (2 + 110), and stops at 318, so the two never
    // overlap.
    labelText.setPosition(112, 1, 206, 14);
    labelText.setTypedText(kit::TypedText(TextId::history_label));
    labelText.setColor(kit::Color::rgb(255, 255, 255));
    labelText.setWildcard(labelBuffer);
    labelText.setWrapping(false);
    labelText.setName("labelText");
    add(labelText);
}
