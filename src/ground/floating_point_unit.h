#pragma once

namespace zembriol {

// How arithmetic is carried out, chosen once at start-up: the hardware's
// extended format where it has one, or the software implementation of it
// (always under NO87).
enum class FloatingPointUnit { hardware, emulation };

}
