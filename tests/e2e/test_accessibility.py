"""What a screen reader finds in the window (the AT-SPI tree): each control's
role, name and description, the host box named by its label; the hidden link
label not offered; the keyboard in the host box at start; Auto's state after
Space."""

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


def test_accessibility(program, reader, bounds):
    program.start()
    program.wait_for_input()
    tree = reader.tree("Nelvane")
    assert tree == AT_START, "the accessibility tree reads\n" + "\n".join(tree)
    program.press("Tab", "space")  # to Auto, and check it
    bounds.wait(lambda: reader.tree("Nelvane") == AFTER_SPACE, 5000,
                lambda: "after Tab and Space the accessibility tree reads\n"
                + "\n".join(reader.tree("Nelvane")))
    program.close()
    program.wait_for_exit()
