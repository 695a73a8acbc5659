pragma Singleton
import QtQml

// Glyphs of the Material Icons font by the names the views use.
QtObject {
    readonly property var glyphs: ({
        "add_circle": "\ue147", "check_circle": "\ue86c", "menu_open": "\ue9bd",
        "swap_horiz": "\ue8d4", "bookmark": "\ue866", "bookmark_border": "\ue867",
        "loop": "\ue028", "crop_square": "\ue3c6", "apps": "\ue5c3",
        "videocam": "\ue04b", "videocam_outline": "\ue04b",
        "grid": "\ue9b0", "grid_outline": "\ue3ec",
        "map": "\ue55b", "map_outline": "\ue55b",
        "list": "\ue896",
        "folder": "\ue2c7", "folder_outline": "\ue2c8",
        "manage_accounts": "\uf02e", "manage_accounts_outline": "\uf02e",
        "people": "\ue7fb", "people_outline": "\ue7fc",
        "key": "\ue73c", "key_outline": "\ue0da",
        "receipt": "\uef6e", "receipt_outline": "\ue8b0",
        "input": "\ue890", "input_outline": "\ue890",
        "logout": "\ue9ba", "menu": "\ue5d2", "dns": "\ue875",
        "alternate_email": "\ue0e6", "lock": "\ue897",
        "visibility": "\ue8f4", "visibility_off": "\ue8f5",
        "error": "\ue000", "warning": "\ue002", "info": "\ue88e",
        "bug_report": "\ue868", "terminal": "\ueb8e",
        "arrow_back": "\ue5c4", "settings": "\ue8b8", "live_tv": "\ue639",
        "history": "\ue889", "play_arrow": "\ue037", "timelapse": "\ue422",
        "broken_image": "\ue3ad", "skip_previous": "\ue045", "skip_next": "\ue044", "check_circle": "\ue86c",
        "zoom_out_map": "\ue56b", "remove": "\ue15b",
        "timeline": "\ue922", "burst_mode": "\ue43c", "videocam_off": "\ue04c",
        "cloud_off": "\ue2c1", "refresh": "\ue5d5", "help": "\ue887", "block": "\ue14b",
        "fullscreen_exit": "\ue5d1", "content_copy": "\ue14d", "delete_sweep": "\ue16c",
        "schedule": "\ue8b5", "lan": "\ueb2f", "tune": "\ue429", "save": "\ue161",
        "expand_less": "\ue5ce", "expand_more": "\ue5cf",
        "shield": "\ue9e0", "person_add": "\ue7fe", "mail": "\ue158", "label": "\ue892",
        "filter_alt": "\uef4f", "filter_alt_off": "\ueb32",
        "key_off": "\ueb84", "add": "\ue145", "close": "\ue5cd",
        "chevron_right": "\ue5cc", "check_box": "\ue834",
        "check_box_outline_blank": "\ue835", "delete": "\ue872",
        "play_arrow": "\ue037", "pause": "\ue034", "play_circle": "\ue1c4",
        "chevron_left": "\ue5cb", "calendar_today": "\ue935", "open_in_new": "\ue89e",
        "event": "\ue878", "timer": "\ue425", "description": "\ue873", "link": "\ue157",
        "zoom_out": "\ue900", "photo_camera": "\ue412", "history": "\ue889",
        "file_download": "\ue2c4", "movie": "\ue02c",
        "edit": "\ue3c9", "more_vert": "\ue5d4", "filter_list": "\ue152", "crop_free": "\ue3c2",
        "search": "\ue8b6", "undo": "\ue166", "redo": "\ue15a"
    })
}
