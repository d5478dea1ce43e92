#pragma once

class QPushButton;

// The platform's "bordered prominent" push button, the one main action of a sheet or a card:
// filled with the accent colour, its title in white. It keeps the height of the bordered buttons
// beside it, and disabled it fades.
namespace ProminentButton {

void apply(QPushButton *button);

} // namespace ProminentButton
