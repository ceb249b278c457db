graph [
  multigraph 1
  node [
    id 0
    label "0"
    x 1064.5
    y 1058.5
  ]
  node [
    id 1
    label "1"
    x 1515.9297272276299
    y 443.0
  ]
  node [
    id 2
    label "2"
    x -495.5
    y 2215.4003234078255
  ]
  node [
    id 3
    label "3"
    x 4014.2745761148362
    y 390.0
  ]
  node [
    id 4
    label "4"
    x 29.0
    y 507.0
  ]
  node [
    id 5
    label "5"
    x -27.5
    y 426.0
  ]
  node [
    id 6
    label "6"
    x 190.0
    y 123.0
  ]
  node [
    id 7
    label "7"
    x 977.5
    y 872.5
  ]
  node [
    id 8
    label "8"
    x 522.5
    y 890.0225798255169
  ]
  node [
    id 9
    label "9"
    x 424.0
    y -3269.9259842094907
  ]
  node [
    id 10
    label "10"
    x -610.3836995543688
    y 305.5
  ]
  node [
    id 11
    label "11"
    x 461.5
    y 607.0
  ]
  node [
    id 12
    label "12"
    x 172.0
    y 204.0
  ]
  node [
    id 13
    label "13"
    x 622.5
    y 683.5
  ]
  node [
    id 14
    label "14"
    x 561.0
    y 392.0
  ]
  node [
    id 15
    label "15"
    x 531.0
    y -385.5
  ]
  node [
    id 16
    label "16"
    x -90.5
    y 230.5
  ]
  node [
    id 17
    label "17"
    x 638.0
    y -1688.6254803726974
  ]
  node [
    id 18
    label "18"
    x 1353.7109030195516
    y 1135.5
  ]
  edge [
    source 2
    target 10
    key 0
    weight 692
    tree 0
  ]
  edge [
    source 4
    target 12
    key 0
    weight 1871792937
    tree 0
  ]
  edge [
    source 4
    target 12
    key 1
    weight 1871792937
    tree 0
  ]
  edge [
    source 8
    target 18
    key 0
    weight 1
    tree 0
  ]
  edge [
    source 8
    target 18
    key 1
    weight 1
    tree 0
  ]
  edge [
    source 10
    target 18
    key 0
    weight 948
    tree 0
  ]
  edge [
    source 10
    target 18
    key 1
    weight 948
    tree 0
  ]
]
