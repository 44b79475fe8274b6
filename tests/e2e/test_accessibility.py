"""What a screen reader finds in the window (Linux: the AT-SPI tree; Windows:
MSAA): each control's role, name and description, the host box named by its
label; the hidden link label not offered; the keyboard in the host box at
start; Auto's state after Space. On Windows, high contrast: the label's text
stays readable on its background."""
from Xlib import X

# ROLE | NAME | DESCRIPTION | STATES | LABELLED BY of every object showing.
AT_START = [
    "dialog | Nelvane by Trobisk systems |  |  | ",
    "label | http:// |  |  | ",
    "text | http:// | host name of the site to open | focused | http://",
    "push button | Open |  |  | ",
    "check box | Auto | open the remembered host at every start |  | ",
]
AFTER_SPACE = [
    "dialog | Nelvane by Trobisk systems |  |  | ",
    "label | http:// |  |  | ",
    "text | http:// | host name of the site to open |  | http://",
    "push button | Open |  |  | ",
    "check box | Auto | open the remembered host at every start | checked focused | ",
]

# NAME | STATES of the window and each visible control. Wine's MSAA gives most
# controls no role of their own and keeps no description: names only.
AT_START_ON_WINE = ["Nelvane by Trobisk systems | ", "http:// | ", "http:// | focused", "Auto | ",
                    "Open | "]
AFTER_SPACE_ON_WINE = ["Nelvane by Trobisk systems | ", "http:// | ", "http:// | ",
                       "Auto | focused", "Open | "]


def test_accessibility(program, reader, bounds, display, scratch):
    if program.kind == "wine":
        def tree():
            return [" | ".join(line.split(" | ")[1::2]) for line in
                    reader.tree("Nelvane by Trobisk systems")]
        at_start, after_space = AT_START_ON_WINE, AFTER_SPACE_ON_WINE
    else:
        def tree():
            return reader.tree("Nelvane")
        at_start, after_space = AT_START, AFTER_SPACE
    program.start()
    program.wait_for_input()
    assert tree() == at_start, "the accessibility tree reads\n" + "\n".join(tree())
    program.press("Tab", "space")  # to Auto, and check it
    bounds.wait(lambda: tree() == after_space, 5000,
                lambda: "after Tab and Space the accessibility tree reads\n" + "\n".join(tree()))
    program.close()
    program.wait_for_exit()
    if program.kind == "wine":
        high_contrast(program, display, bounds, scratch)


def high_contrast(program, display, bounds, scratch):
    """A high-contrast scheme of white text on black, as the registry keeps it: the
    label is drawn in more than one colour, its text visible."""
    colours = r"HKCU\Control Panel\Colors"
    for name, value in (("ButtonFace", "0 0 0"), ("ButtonText", "255 255 255")):
        done = program.run("reg", "add", colours, "/v", name, "/d", value, "/f")
        assert done.returncode == 0, f"reg add {name}: {done.stdout}{done.stderr}"
    program.end_session()  # the colours are read at the start of a session
    program.forget()  # Auto off again
    program.start()
    window = program.wait_for_input()

    def label_colours():
        # The label's place in the client area at 96 dpi: 8, 8; 32 by 13.
        image = window.get_image(8, 8, 32, 13, X.ZPixmap, 0xFFFFFFFF)
        return len({image.data[i:i + 3] for i in range(0, len(image.data), 4)})
    seen = bounds.wait(lambda: label_colours() > 1 and label_colours(), 5000,
                       "the label is drawn in one colour: its text is invisible")
    program.close()
    program.wait_for_exit()
    print(f"under high contrast the label shows {seen} colours")
